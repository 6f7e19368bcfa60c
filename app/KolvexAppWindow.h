#pragma once
// The application's one window: holds the driver link, polls it once a second, shows one of
// three panels (link info, setup, About) inside its panel host, and answers the window's
// menu commands.

#include "app/DisplayFlags.h"
#include "driverlink/KolvexUserClientApp.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/LPeriodical.h"
#include "platform/powerplant/LString.h"
#include "platform/powerplant/LWindow.h"
#include "resources/KolvexResourceIDs.h"

class KolvexAppWindow : public LWindow, public LListener, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = kMainWindowClassID;

    // KolvexAppWindow.cpp: the window, its type and the panel it shows.
    explicit KolvexAppWindow(LStream* inStream);
    ~KolvexAppWindow() override;
    virtual Boolean IsAMGAWindow() const;
    virtual void SetWindowType(SInt16 inWindowType);
    virtual void InstallSamplePanel(SInt16 inPanelID);

    // KolvexAppWindow_Poll.cpp: the poll cycle, once a second.
    void SpendTime(const EventRecord& inMacEvent) override;
    std::optional<UInt32> GetDueTicks() const override;
    virtual void LinkInfoPanelDataChange();
    virtual void DriverDataChanging(LPane* inPanel);

    // KolvexAppWindow_LinkInfo.cpp: the link-info panel's values from the status fields.
    virtual void DriverDataChanging_MacAddress(LPane* inPanel);
    virtual void DriverDataChanging_LinkStatus(LPane* inPanel);
    virtual void DriverDataChanging_LinkSpeed(LPane* inPanel);
    virtual void DriverDataChanging_FrameErrorRate(LPane* inPanel);
    virtual SignalLevel DriverDataChanging_SignalStrength(LPane* inPanel);
    virtual void DriverDataChanging_CurrentDataRate(LPane* inPanel);
    virtual void DriverDataChanging_TotalByte(LPane* inPanel);

    // KolvexAppWindow_NoModem.cpp: the panels without a modem.
    virtual void NoCardInitialize(LPane* inPanel);

    // KolvexAppWindow_HideItems.cpp: hiding and showing the display items' rows.
    virtual void SetupLinkInfoPanelDisableEnable(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_SignalStrength(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_LinkSpeed(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_FrameErrorRate(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_CurrentDataRate(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_TotalByte(LPane* inPanel);
    virtual void DataNullSetting(LPane* inPanel, int inItem);

    // KolvexAppWindow_Setup.cpp: the panel selector and the setup panel's buttons.
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    virtual void SetupBevelButtonPanelListening(LPane* inPanel);
    virtual void SetupBevelButtonPanelInitialize(LPane* inPanel, void* ioParam);
    virtual void SetupPanelResetButtonEnter(LPane* inPanel, void* ioParam);

    // KolvexAppWindow_Menus.cpp: the window's menu commands.
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;
    virtual void DisplaySetup_AllMenuChange(UInt8 inShowAll, LPane* inPanel);

    // KolvexAppWindow_Preferences.cpp: the display choices read and written.
    virtual void Adjust();
    virtual void Write();

    // KolvexAppWindow_About.cpp: the About panel.
    virtual void Utility_VersionDate();
    virtual void AboutPanelDataSetup(LPane* inPanel);

    // KolvexAppWindow_DockBadge.cpp: the Dock tile's badge.
    virtual void drawTileBadge_KOLVEX(int inPictID, int inMaskID);

    // For tests and the application object: the installed panel and the driver link.
    LView* GetCurrentPanel() const { return mCurrentPanel; }
    KolvexUserClientApp& GetUserClient() { return mUserClient; }

protected:
    // KolvexAppWindow.cpp.
    void FinishCreateSelf() override;
    void ActivateSelf() override;

    KolvexUserClientApp mUserClient;
    SInt32 mRefreshStarted = 0;
    SInt32 mRateBaselineSet = 0;
    UInt32 mPrevByteCountDown = 0;
    UInt32 mPrevByteCountUp = 0;
    LView* mCurrentPanel = nullptr;
    SInt16 mWindowType = 1;
    UInt32 mNextRefreshTicks = 0;
    LStr255 mUtilityVersion;
    LStr255 mUtilityDate;
};
