#pragma once
// The application's one window: holds the driver link, polls it once a second, shows one of
// three panels (link info, setup, About) inside its panel host, and answers the window's
// menu commands.

#include "app/DisplayFlags.h"
#include "driverlink/KolvexUserClientApp.h"
#include "powerplant/LListener.h"
#include "powerplant/LPeriodical.h"
#include "powerplant/LString.h"
#include "powerplant/LWindow.h"

class KolvexAppWindow : public LWindow, public LListener, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FourCC("GRAY");

    // Panel resources and the selector values that choose them.
    static constexpr ResIDT kLinkInfoPanelID = 2101; // LinkInfoPanel, selector value 1
    static constexpr ResIDT kSetupPanelID = 2102;    // SetupPanel, selector value 2
    static constexpr ResIDT kAboutPanelID = 2104;    // AboutPanel, selector value 3

    // The Dock badge's pictures (image, mask) for the absence of the modem.
    static constexpr int kNoModemPictureID = 129;
    static constexpr int kNoModemMaskID = 130;

    explicit KolvexAppWindow(LStream* inStream);
    ~KolvexAppWindow() override;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;

    virtual Boolean IsAMGAWindow() const;
    virtual void SetWindowType(SInt16 inWindowType);
    virtual void InstallSamplePanel(SInt16 inPanelID);
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    void SpendTime(const EventRecord& inMacEvent) override;
    std::optional<UInt32> GetDueTicks() const override;
    virtual void Adjust();
    virtual void Write();
    virtual void drawTileBadge_KOLVEX(int inPictID, int inMaskID);
    virtual void Utility_VersionDate();
    virtual void SetupBevelButtonPanelListening(LPane* inPanel);
    virtual void SetupBevelButtonPanelInitialize(LPane* inPanel, void* ioParam);
    virtual void SetupPanelResetButtonEnter(LPane* inPanel, void* ioParam);
    virtual void SetupLinkInfoPanelDisableEnable(LPane* inPanel);
    virtual void LinkInfoPanelDataChange();
    virtual void AboutPanelDataSetup(LPane* inPanel);
    virtual void DriverDataChanging(LPane* inPanel);
    virtual void NoCardInitialize(LPane* inPanel);
    virtual void DriverDataChanging_MacAddress(LPane* inPanel);
    virtual void DriverDataChanging_LinkStatus(LPane* inPanel);
    virtual void DriverDataChanging_LinkSpeed(LPane* inPanel);
    virtual void DriverDataChanging_FrameErrorRate(LPane* inPanel);
    virtual SignalLevel DriverDataChanging_SignalStrength(LPane* inPanel);
    virtual void DriverDataChanging_CurrentDataRate(LPane* inPanel);
    virtual void DriverDataChanging_TotalByte(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_SignalStrength(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_LinkSpeed(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_FrameErrorRate(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_CurrentDataRate(LPane* inPanel);
    virtual void SetupLinkInfoPanelDisableEnable_TotalByte(LPane* inPanel);
    virtual void DataNullSetting(LPane* inPanel, int inItem);
    virtual void DisplaySetup_AllMenuChange(UInt8 inShowAll, LPane* inPanel);

    // For tests and the application object: the installed panel and the driver link.
    LView* GetCurrentPanel() const { return mCurrentPanel; }
    KolvexUserClientApp& GetUserClient() { return mUserClient; }

protected:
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
