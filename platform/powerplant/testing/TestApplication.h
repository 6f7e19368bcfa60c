#pragma once
// For the framework's application tests: a resource file with a small status window (a
// selector, two texts, a bar and an ON/OFF button pair), the menus, the About alert and the
// Undo text; the window's class, which polls once a second; and an application that shows
// its window again on the reopen event.

#include "platform/carbon/Resources.h"
#include "platform/powerplant/LApplication.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/LPeriodical.h"
#include "platform/powerplant/LWindow.h"

#include <string>
#include <vector>

namespace pptest {

constexpr ResIDT kStatusWindowID = 200;
// The same window, without its show-on-creation attribute.
constexpr ResIDT kHiddenStatusWindowID = 201;
// A resource whose top object is a view, not a window.
constexpr ResIDT kNotAWindowID = 202;

constexpr CommandT cmd_Toggle = CommandT(FourCC("TOGL")); // the window's, marked while on
constexpr CommandT cmd_Throw = CommandT(FourCC("THRW"));  // the window's, throws
constexpr CommandT cmd_Nobody = CommandT(FourCC("NONE")); // handled by nobody
constexpr ExceptionCode kTestException = ExceptionCode(FourCC("test"));

// Writes the resources into a fresh file, opens it on top of the resource chain, and closes
// and removes it again at the end.
class ScopedTestResources {
public:
    // inWithMenuBar false leaves out 'MBAR' 128, so that LApplication::Run fails to set up.
    explicit ScopedTestResources(bool inWithMenuBar = true);
    ~ScopedTestResources();
    ScopedTestResources(const ScopedTestResources&) = delete;
    ScopedTestResources& operator=(const ScopedTestResources&) = delete;

private:
    std::string mPath;
    ResFileRefNum mRefNum = -1;
};

// The classes that the test resources name (what an application registers at start-up).
void RegisterTestClasses();

class StatusWindow : public LWindow, public LListener, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FourCC("TSTW");
    static constexpr UInt32 kPollTicks = 60;

    explicit StatusWindow(LStream* inStream);
    ~StatusWindow() override;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    void SpendTime(const EventRecord& inMacEvent) override;

    int finishCount = 0;
    int activateCount = 0;
    std::vector<CommandT> obeyed;
    std::vector<UInt32> pollTicks; // TickCount at each poll
    bool toggled = false;
    // Cleared by the destructor, so that a test sees the window go.
    StatusWindow** selfPointer = nullptr;

protected:
    void FinishCreateSelf() override;
    void ActivateSelf() override;

private:
    void Poll();
    UInt32 mNextPollTicks = 0;
};

class TestApplication : public LApplication {
public:
    void HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply, AEDesc& outResult,
                          SInt32 inAENumber) override;

    StatusWindow* mainWindow = nullptr;
    std::vector<SInt32> appleEvents; // numbers in the order received
};

} // namespace pptest
