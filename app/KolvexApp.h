#pragma once
// The application object: registers the pane classes that the resources name, builds the
// main window, and answers the commands and Apple Events that reach the top of the chain.

#include "platform/powerplant/LApplication.h"

class LWindow;

class KolvexApp : public LApplication {
public:
    static constexpr ResIDT kMainWindowID = 1500;
    static constexpr CommandT cmd_ShowKolvexWindow = 2;

    KolvexApp();
    ~KolvexApp() override;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;
    void HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply, AEDesc& outResult,
                          SInt32 inAENumber) override;

    virtual void ShowKolvexWindow(SInt16 inWindowType);

    // The pane classes that the resources name, the window's last (class IDs registered later
    // replace earlier ones).
    static void RegisterClasses();

    // The main window; null once it is gone.
    LWindow* GetMainWindow() const { return mMainWindow; }

protected:
    LWindow* mMainWindow = nullptr;
};
