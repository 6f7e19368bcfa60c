#pragma once
// The panel selector: a row of tabs whose value (1 for the first tab) names the one chosen.

#include "platform/powerplant/LControlView.h"

#include <string>
#include <vector>

class LTabsControl : public LControlView {
public:
    static constexpr ClassIDT class_ID = FourCC("tabs");

    // Reads the data of an LControlView, then the number of tabs (SInt16) and each title
    // (a length byte and the bytes).
    explicit LTabsControl(LStream* inStream);

    const std::vector<std::string>& GetTabTitles() const { return mTabTitles; }

private:
    std::vector<std::string> mTabTitles;
};
