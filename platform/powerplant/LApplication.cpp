#include "platform/powerplant/LApplication.h"

#include "platform/carbon/Resources.h"
#include "platform/carbon/Ticks.h"
#include "platform/powerplant/LMenuBar.h"
#include "platform/powerplant/LModelDirector.h"
#include "platform/powerplant/LPeriodical.h"
#include "platform/powerplant/LWindow.h"
#include "platform/powerplant/UScreenState.h"
#include "platform/windowserver/DockTile.h"
#include "platform/windowserver/TextWrap.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The framework lays text out in pixels of its system font: a line 16 high, a character 8 wide.
// Each screen converts pixels to its own units (a terminal cell holds one such character).
constexpr int kSystemFontLineHeight = 16;
constexpr int kSystemFontCharWidth = 8;

// The About alert: its message above the button that dismisses it. The message pane is tall
// enough for the message as the system font wraps it; the rest moves down with it.
DisplayWindow MakeAlertWindow(const SAlertData& inAlert) {
    constexpr SInt16 kMessageLeft = 16;
    constexpr SInt16 kMessageRight = 344;
    constexpr SInt16 kMessageTop = 16;
    constexpr int kMinimumLines = 4;
    const auto systemFontWidth = [](std::string_view inText) {
        return int(inText.size()) * kSystemFontCharWidth;
    };
    const int lines = std::max<int>(
        kMinimumLines,
        int(WrapText(inAlert.message, kMessageRight - kMessageLeft, systemFontWidth).size()));
    const auto messageBottom = SInt16(kMessageTop + lines * kSystemFontLineHeight);

    DisplayWindow window;
    window.windowID = LApplication::kAlertWindowID;
    window.title = "Alert";
    window.frame = Rect{80, 120, SInt16(80 + messageBottom + 40), 480};
    window.active = true;
    DisplayPane message;
    message.kind = DisplayPane::Kind::Text;
    message.paneID = FourCC("mesg");
    message.className = "LStaticText";
    message.text = inAlert.message;
    message.frame = Rect{kMessageTop, kMessageLeft, messageBottom, kMessageRight};
    DisplayPane button;
    button.kind = DisplayPane::Kind::Button;
    button.paneID = FourCC("OKAY");
    button.className = "LPushButton";
    button.text = inAlert.buttonTitle;
    button.frame = Rect{SInt16(messageBottom + 8), 264, SInt16(messageBottom + 28), kMessageRight};
    window.panes = {message, button};
    return window;
}

} // namespace

LApplication::LApplication() : LCommander(nullptr) {
    // Windows built from resources find the application as their super-commander.
    SetDefaultCommander(this);
}

LApplication::~LApplication() = default;

void LApplication::SetScreen(std::unique_ptr<Screen> inScreen) {
    mScreen = std::move(inScreen);
}

void LApplication::Run() {
    // Without a screen there is nothing to run on: the caller hears of it.
    if (!mScreen) mScreen = MakeScreenFromEnvironment();
    if (!mScreen) LException::Throw(err_NilPointer, "no screen");
    try {
        MakeMenuBar();
        MakeModelDirector();
        SwitchTarget(this);
        // The front window's activation follows, as the system would report it.
        if (LWindow* front = LWindow::FrontWindow(); front != nullptr && front->IsActive()) {
            SwitchTarget(front);
        }
        LModelDirector::SendAppleEvent(kAEOpenApplication);
        mState = programState_ProcessingEvents;
    } catch (...) {
        DropCurrentException();
        return;
    }
    while (mState != programState_Quitting) {
        try {
            ProcessNextEvent();
        } catch (...) {
            DropCurrentException();
        }
    }
}

void LApplication::ProcessNextEvent() {
    UpdateScreen(false);
    if (!mModelDirector->DispatchNextEvent()) {
        // Block until the next event or the first repeater's due time, whichever comes first:
        // an idle application wakes only when a repeater has something to do.
        if (auto event = mScreen->WaitEvent(LPeriodical::TicksUntilDue(TickCount())))
            DispatchEvent(*event);
    }
    EventRecord idle;
    idle.when = TickCount();
    LPeriodical::DevoteTimeToRepeaters(idle);
}

void LApplication::DoQuit() {
    mState = programState_Quitting;
}

void LApplication::MakeMenuBar() {
    mMenuBar = std::make_unique<LMenuBar>(MBAR_Standard);
}

void LApplication::MakeModelDirector() {
    mModelDirector = std::make_unique<LModelDirector>(this);
}

Boolean LApplication::ObeyCommand(CommandT inCommand, void* ioParam) {
    switch (inCommand) {
    case cmd_About:
        ShowAboutBox();
        return true;
    case cmd_Quit:
        LModelDirector::SendAppleEvent(kAEQuitApplication);
        return true;
    case cmd_Preferences:
        return true;
    default: {
        ResIDT menuID = 0;
        SInt16 menuItem = 0;
        if (IsSyntheticCommand(inCommand, menuID, menuItem) && menuID == MENU_Apple) return true;
        return LCommander::ObeyCommand(inCommand, ioParam);
    }
    }
}

void LApplication::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                     UInt16& outMark, Str255 outName) {
    switch (inCommand) {
    case cmd_About:
    case cmd_Quit:
        outEnabled = true;
        outUsesMark = false;
        return;
    case cmd_Undo: {
        outEnabled = false;
        outUsesMark = false;
        Str255 undoText;
        GetIndString(undoText, STRx_UndoEdit, 1);
        // Without the string the item keeps the text it has.
        if (undoText[0] > 0) std::memcpy(outName, undoText, size_t(undoText[0]) + 1);
        return;
    }
    default: {
        ResIDT menuID = 0;
        SInt16 menuItem = 0;
        if (IsSyntheticCommand(inCommand, menuID, menuItem) && menuID == MENU_Apple) {
            outEnabled = true;
            outUsesMark = false;
            return;
        }
        LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
    }
    }
}

void LApplication::HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply,
                                    AEDesc& outResult, SInt32 inAENumber) {
    switch (inAENumber) {
    case ae_OpenApp:
    case ae_ReopenApp:
    case ae_Preferences:
        break;
    case ae_Quit:
        DoQuit();
        break;
    default:
        LModelObject::HandleAppleEvent(inAppleEvent, outAEReply, outResult, inAENumber);
    }
}

void LApplication::ShowAboutBox() {
    mAlert = UModalAlerts::LoadAlert(ALRT_About);
    UScreenState::Invalidate();
    // A screen that prints (headless) shows the alert's text; a drawing one ignores this.
    if (mScreen) mScreen->PrintSnapshot(MakeDisplayState(), kAlertWindowID);
}

void LApplication::DispatchEvent(const ScreenEvent& inEvent) {
    if (mAlert) {
        switch (inEvent.kind) {
        case ScreenEvent::Kind::Snapshot:
        case ScreenEvent::Kind::Redraw:
        case ScreenEvent::Kind::MenuOpening:
            break;
        case ScreenEvent::Kind::Quit:
            mAlert.reset();
            UScreenState::Invalidate();
            break;
        default:
            // The alert is modal: the user's next action dismisses it and goes no further.
            mAlert.reset();
            UScreenState::Invalidate();
            return;
        }
    }
    LEventDispatcher::DispatchEvent(inEvent);
}

DisplayState LApplication::MakeDisplayState() const {
    DisplayState state = UScreenState::MakeDisplayState();
    if (mAlert) {
        for (DisplayWindow& window : state.windows)
            window.active = false;
        state.windows.insert(state.windows.begin(), MakeAlertWindow(*mAlert));
    }
    return state;
}

void LApplication::EventSnapshot(UInt32 inWindowID) {
    mScreen->PrintSnapshot(MakeDisplayState(), inWindowID);
}

void LApplication::EventRedraw() {
    UpdateScreen(true);
}

void LApplication::UpdateScreen(bool inForce) {
    const std::uint64_t tileChanges = DockTileImageChanges();
    if (!inForce && !UScreenState::IsInvalid() && tileChanges == mPresentedTileChanges) return;
    mScreen->Present(MakeDisplayState());
    mPresentedTileChanges = tileChanges;
    UScreenState::Validate();
}

void LApplication::CatchException(const LException& inException) {
    mLastExceptionText = std::string("Exception caught: ") + inException.what();
}

void LApplication::CatchExceptionCode(ExceptionCode inError) {
    mLastExceptionText = std::string("Exception code caught: ") + LException(inError).what();
}

void LApplication::DropCurrentException() {
    try {
        throw;
    } catch (const LException& exception) {
        CatchException(exception);
    } catch (ExceptionCode code) {
        CatchExceptionCode(code);
    } catch (const std::exception& exception) {
        mLastExceptionText = std::string("Exception caught: ") + exception.what();
    } catch (...) {
        mLastExceptionText = "Exception caught";
    }
}
