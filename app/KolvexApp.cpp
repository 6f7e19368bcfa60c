/*
 * Runs the application object's side of the main window's life. The constructor prepares the
 * environment, registers the pane classes and then sends itself the show-window command, so
 * creation goes through ObeyCommand. ShowKolvexWindow creates the window from its resource and
 * gives mMainWindow's address to MainWindowWatch, which clears the pointer when the window is
 * deleted; the destructor ends that watch. Command status starts from all-off before the base
 * class fills it in, and a reopen event only shows the existing window.
 */
#include "app/KolvexApp.h"

#include "app/KolvexAppWindow.h"
#include "app/MainWindowWatch.h"
#include "platform/powerplant/LDialogBox.h"
#include "platform/powerplant/LPageController.h"
#include "platform/powerplant/LPicture.h"
#include "platform/powerplant/LPlaceHolder.h"
#include "platform/powerplant/LTabGroup.h"
#include "platform/powerplant/LUndoer.h"
#include "platform/powerplant/LView.h"
#include "platform/powerplant/LWindow.h"
#include "platform/powerplant/TRegistrar.h"
#include "platform/powerplant/UControlRegistry.h"
#include "platform/powerplant/UEnvironment.h"

KolvexApp::KolvexApp() {
    UEnvironment::InitEnvironment();
    RegisterClasses();
    // The classes must already be registered here, because the window is built from a resource
    // that names them by class ID.
    ProcessCommand(cmd_ShowKolvexWindow, nullptr);
}

KolvexApp::~KolvexApp() {
    // The commander base deletes the window after this object is gone: it must not clear
    // mMainWindow then.
    if (mMainWindow != nullptr) MainWindowWatch::Unwatch(mMainWindow);
}

// The control registry runs first, so the explicit registrations after it win for any class ID
// they share.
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
    // Type 1 is the type for which IsAMGAWindow answers true, so this window registers the control
    // classes again on each activation.
    ShowKolvexWindow(1);
    return true;
}

void KolvexApp::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                  UInt16& outMark, Str255 outName) {
    // The outputs are cleared first so that a command the base class does not know stays disabled
    // and unmarked.
    outMark = 0;
    outEnabled = false;
    outUsesMark = false;
    LApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}

void KolvexApp::HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply,
                                 AEDesc& outResult, SInt32 inAENumber) {
    // Only the reopen event is handled here; every other event number goes to the base class.
    if (inAENumber != ae_ReopenApp) {
        LApplication::HandleAppleEvent(inAppleEvent, outAEReply, outResult, inAENumber);
        return;
    }
    // A window deleted by a scripted close request has cleared the pointer.
    if (mMainWindow != nullptr) mMainWindow->Show();
}

void KolvexApp::ShowKolvexWindow(SInt16 inWindowType) {
    mMainWindow = LWindow::CreateWindow(kMainWindowID, this);
    // A null result throws before anything is watched.
    if (mMainWindow == nullptr) LException::Throw(err_NilPointer, "no main window");
    // From here on, deleting the window sets mMainWindow back to null through the watch.
    MainWindowWatch::Watch(mMainWindow, &mMainWindow);
    // A window of another class built from the same resource is left with its own type.
    if (auto* window = dynamic_cast<KolvexAppWindow*>(mMainWindow))
        window->SetWindowType(inWindowType);
}
