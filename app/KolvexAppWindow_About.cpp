// The About panel: the application's version and date from its string lists, and the
// driver's and the modem's version and date from the last successful status read.

#include "app/AboutText.h"
#include "app/KolvexAppWindow.h"
#include "app/LinkInfoPanes.h"
#include "app/PaneWriter.h"
#include "driverlink/AboutNoCardDisplay.h"
#include "platform/carbon/Resources.h"
#include "platform/powerplant/LStaticText.h"

#include <cstring>

namespace {

void SetText(LStaticText* inPane, ConstStringPtr inText) {
    if (inPane != nullptr) inPane->SetDescriptor(inText);
}

} // namespace

void KolvexAppWindow::Utility_VersionDate() {
    Str255 version;
    GetIndString(version, kVersionStringsID, 1);
    mUtilityVersion = version;

    DateTimeRec date;
    date.year = SInt16(long(LStr255(kDateStringsID, 1)));
    date.month = SInt16(long(LStr255(kDateStringsID, 2)));
    date.day = SInt16(long(LStr255(kDateStringsID, 3)));
    mUtilityDate = ShortDateText(date);
}

void KolvexAppWindow::AboutPanelDataSetup(LPane* inPanel) {
    const PaneWriter panel(inPanel);
    LStaticText* driverVersion = panel.Find<LStaticText>(kDriverVersionPane);
    LStaticText* modemVersion = panel.Find<LStaticText>(kModemVersionPane);
    LStaticText* driverDate = panel.Find<LStaticText>(kDriverDatePane);
    LStaticText* modemDate = panel.Find<LStaticText>(kModemDatePane);
    const PaneWriter currentPanel(mCurrentPanel);
    LStaticText* utilityVersion = currentPanel.Find<LStaticText>(kUtilityVersionPane);
    LStaticText* utilityDate = currentPanel.Find<LStaticText>(kUtilityDatePane);

    Utility_VersionDate();
    SetText(utilityVersion, mUtilityVersion);
    SetText(utilityDate, mUtilityDate);

    // The driver's and the modem's data are those of a poll that succeeded.
    if (AboutNoCardDisplay != 0) return;

    // A date field whose first two bytes are not both set holds no date.
    const std::span<const UInt8, 8> dateVersion(mUserClient.modemDateVersion, 8);
    if (dateVersion[0] != 0 && dateVersion[1] != 0) {
        SetText(modemVersion, LStr255(ModemVersionText(dateVersion[6], dateVersion[7]).c_str()));
        if (const auto date = ModemDate(dateVersion)) SetText(modemDate, ShortDateText(*date));
    }
    const std::span<const char, 16> driverDateField(mUserClient.driverDate, 16);
    if (driverDateField[0] != 0 && driverDateField[1] != 0) {
        if (const auto date = DriverDate(driverDateField))
            SetText(driverDate, ShortDateText(*date));
    }
    LStr255 version;
    version.Assign(mUserClient.driverVersion, strnlen(mUserClient.driverVersion, 12));
    SetText(driverVersion, version);
}
