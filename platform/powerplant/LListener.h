#pragma once
// Receives the messages of the broadcasters it has been added to.

#include "platform/powerplant/PP_Types.h"

#include <vector>

class LBroadcaster;

class LListener {
public:
    LListener() = default;
    // Leaves its broadcasters.
    virtual ~LListener();

    LListener(const LListener&) = delete;
    LListener& operator=(const LListener&) = delete;

    virtual void ListenToMessage(MessageT inMessage, void* ioParam) = 0;

    bool HasBroadcaster(const LBroadcaster* inBroadcaster) const;

private:
    friend class LBroadcaster;

    std::vector<LBroadcaster*> mBroadcasters;
};
