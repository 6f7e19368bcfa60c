#pragma once
// The application object: the top of the commander chain, the receiver of Apple Events,
// and the owner of the event loop that takes the screen's events, hands them on and gives
// time to the repeaters.

#include "platform/powerplant/LCommander.h"
#include "platform/powerplant/LEventDispatcher.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LModelObject.h"
#include "platform/powerplant/UModalAlerts.h"
#include "platform/windowserver/Screen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LMenuBar;
class LModelDirector;

enum EProgramState {
    programState_StartingUp,
    programState_ProcessingEvents,
    programState_Quitting,
};

constexpr ResIDT MBAR_Standard = 128;
constexpr ResIDT MENU_Apple = 128;
constexpr ResIDT ALRT_About = 128;
constexpr ResIDT STRx_UndoEdit = 151;

class LApplication : public LCommander, public LEventDispatcher, public LModelObject {
public:
    // The window ID of the About alert on the screen.
    static constexpr UInt32 kAlertWindowID = FourCC("ALRT");

    LApplication();
    ~LApplication() override;

    // The screen that Run uses; without one Run takes the screen the environment names.
    void SetScreen(std::unique_ptr<Screen> inScreen);

    // Sets up the menu bar and the Apple Event model, makes the application the target,
    // then runs the event loop until the application quits. Without a screen it throws; a
    // failure while setting up ends Run at once; an exception while one event is handled is
    // dropped.
    virtual void Run();
    EProgramState GetState() const { return mState; }
    virtual void DoQuit();

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;
    void HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply, AEDesc& outResult,
                          SInt32 inAENumber) override;

    void DispatchEvent(const ScreenEvent& inEvent) override;

    // Build the text of an exception that reached the event loop, and show nothing.
    virtual void CatchException(const LException& inException);
    virtual void CatchExceptionCode(ExceptionCode inError);
    // The text built for the last exception that the loop dropped.
    const std::string& GetLastExceptionText() const { return mLastExceptionText; }

    // The current state of menus, windows, the About alert and the Dock tile.
    DisplayState MakeDisplayState() const;

protected:
    virtual void MakeMenuBar();
    virtual void MakeModelDirector();
    // One pass of the loop: present what changed, handle one waiting Apple Event or wait
    // for the screen's next event, but no longer than until a repeater is due, and dispatch
    // it, then give time to the repeaters.
    virtual void ProcessNextEvent();
    virtual void ShowAboutBox();

    void EventSnapshot(UInt32 inWindowID) override;
    void EventRedraw() override;

private:
    void UpdateScreen(bool inForce);
    void DropCurrentException();

    EProgramState mState = programState_StartingUp;
    std::unique_ptr<Screen> mScreen;
    std::unique_ptr<LMenuBar> mMenuBar;
    std::unique_ptr<LModelDirector> mModelDirector;
    std::optional<SAlertData> mAlert;
    std::uint64_t mPresentedTileChanges = 0;
    std::string mLastExceptionText;
};
