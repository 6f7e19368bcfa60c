#include "app/KolvexApp.h"

#include "app/KolvexAppWindow.h"
#include "app/MainWindowWatch.h"
#include "powerplant/LDialogBox.h"
#include "powerplant/LPageController.h"
#include "powerplant/LPicture.h"
#include "powerplant/LPlaceHolder.h"
#include "powerplant/LTabGroup.h"
#include "powerplant/LUndoer.h"
#include "powerplant/LView.h"
#include "powerplant/LWindow.h"
#include "powerplant/TRegistrar.h"
#include "powerplant/UControlRegistry.h"
#include "powerplant/UEnvironment.h"

KolvexApp::KolvexApp() {
    UEnvironment::InitEnvironment();
    RegisterClasses();
    ProcessCommand(cmd_ShowKolvexWindow, nullptr);
}

KolvexApp::~KolvexApp() {
    // The commander base deletes the window after this object is gone: it must not clear
    // mMainWindow then.
    if (mMainWindow != nullptr) MainWindowWatch::Unwatch(mMainWindow);
}

void KolvexApp::RegisterClasses() {
    UControlRegistry::RegisterClasses();
    TRegistrar<LPlaceHolder>::Register();
    TRegistrar<LView>::Register();
    TRegistrar<LTabGroup>::Register();
    TRegistrar<LPicture>::Register();
    TRegistrar<LUndoer>::Register();
    TRegistrar<LPageController>::Register();
    TRegistrar<LDialogBox>::Register();
    TRegistrar<LWindow>::Register();
    TRegistrar<KolvexAppWindow>::Register();
}

Boolean KolvexApp::ObeyCommand(CommandT inCommand, void* ioParam) {
    if (inCommand != cmd_ShowKolvexWindow) return LApplication::ObeyCommand(inCommand, ioParam);
    UControlRegistry::RegisterClasses();
    ShowKolvexWindow(1);
    return true;
}

void KolvexApp::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                  UInt16& outMark, Str255 outName) {
    outMark = 0;
    outEnabled = false;
    outUsesMark = false;
    LApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}

void KolvexApp::HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply,
                                 AEDesc& outResult, SInt32 inAENumber) {
    if (inAENumber != ae_ReopenApp) {
        LApplication::HandleAppleEvent(inAppleEvent, outAEReply, outResult, inAENumber);
        return;
    }
    // A window deleted by a scripted close request has cleared the pointer.
    if (mMainWindow != nullptr) mMainWindow->Show();
}

void KolvexApp::ShowKolvexWindow(SInt16 inWindowType) {
    mMainWindow = LWindow::CreateWindow(kMainWindowID, this);
    if (mMainWindow == nullptr) LException::Throw(err_NilPointer, "no main window");
    MainWindowWatch::Watch(mMainWindow, &mMainWindow);
    if (auto* window = dynamic_cast<KolvexAppWindow*>(mMainWindow))
        window->SetWindowType(inWindowType);
}
