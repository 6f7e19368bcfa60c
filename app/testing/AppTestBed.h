#pragma once
// For the application's tests: everything a launch needs, in temporary places, and undone at the
// end. A test bed gives the process
//   - a fresh preferences folder (KOLVEX_PREFERENCES_ROOT),
//   - the application's resource file, written from the real definitions or a variant of them,
//   - a fake modem driver in the in-process IOKit registry, whose records a test sets and whose
//     steps it can make fail,
//   - a virtual tick clock that moves only when the test says so,
// and then builds the main window the way the application does: through a real KolvexApp
// (Launch), or through LWindow::CreateWindow with a small top commander (BuildWindow), which
// lets a test register a subclass of the window under its class ID first.

#include "app/KolvexApp.h"
#include "app/KolvexAppWindow.h"
#include "driverlink/StatusRecords.h"
#include "platform/carbon/Ticks.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"
#include "platform/iokit/testing/IOLiveCounts.h"
#include "platform/iokit/testing/IOLocalRegistry.h"
#include "platform/windowserver/DockTileImage.h"
#include "resources/KolvexResources.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

// The four records the fake driver answers with; the defaults are a modem with a good link.
struct ModemRecords {
    ModemRecords();

    LinkInfoRecord link{};
    DeviceInfoRecord device{};
    VersionInfoRecord version{};
    TrafficRecord traffic{};
};

// The modem's driver, published under its first class name in an in-process registry that is
// installed for as long as the object lives.
class FakeKolvexDriver {
public:
    explicit FakeKolvexDriver(bool inPresent = true);
    ~FakeKolvexDriver();
    FakeKolvexDriver(const FakeKolvexDriver&) = delete;
    FakeKolvexDriver& operator=(const FakeKolvexDriver&) = delete;

    // What the next reads return; call Serve after changing it.
    ModemRecords records;
    void Serve();

    // A fresh registry with the modem there or not: earlier failures and calls are forgotten.
    void Reset(bool inPresent);

    // For failures (FailOpen, FailMethod, ...) and the calls made.
    IOLocalRegistry& Registry() { return *mRegistry; }
    // Status reads made so far (one per poll that reached the driver).
    int StatusReads() const;

private:
    std::shared_ptr<IOLocalRegistry> mRegistry;
};

// What a resource file for a test holds: the real definitions, or a variant of them, less the
// resources named in omitted.
struct AppResourceOptions {
    kolvexres::ApplicationResourceOptions variant;
    std::vector<std::pair<ResType, ResIDT>> omitted;
};

// Counts of what the application acquires and must give back.
struct LiveObjects {
    long handles = 0;
    long worlds = 0;
    long images = 0;
    long tileContexts = 0;
    IOLiveCounts iokit;

    bool operator==(const LiveObjects&) const = default;
};
LiveObjects CurrentLiveObjects();
std::ostream& operator<<(std::ostream& out, const LiveObjects& objects);

class AppTestBed {
public:
    // Installs the clock, the preferences folder and the driver (present, with the default
    // records); the resource file is written by the first of UseResources, Launch, BuildWindow.
    explicit AppTestBed(bool inDriverPresent = true);
    // Destroys the application or commander (and with it the window), then undoes the rest.
    ~AppTestBed();
    AppTestBed(const AppTestBed&) = delete;
    AppTestBed& operator=(const AppTestBed&) = delete;

    // Writes the resource file and opens it as the application's own; once per test bed.
    void UseResources(const AppResourceOptions& inOptions = {});

    // The real application object, which builds the main window in its constructor. Its
    // exceptions pass on (a test of a failed start-up expects them).
    KolvexApp& Launch();
    // Registers the application's classes, then builds window 1500 under a plain top commander
    // and gives it window type 1, as the application does. A test may register its own class
    // under KolvexAppWindow::class_ID afterwards, through inRegisterWindowClass.
    KolvexAppWindow& BuildWindow(void (*inRegisterWindowClass)() = nullptr);

    // Runs the application's event loop on a headless screen with the script (one step a
    // line, see windowserver/ScriptParser.h); returns what the screen printed. Launch first.
    std::string Run(const std::string& inScript);

    // Destroys the application or commander now, and with it the window.
    void Quit();

    KolvexApp& App();
    KolvexAppWindow& Window();

    // Panes of the window, found by ID (throw std::runtime_error when missing).
    LPane& Pane(const char (&inPaneID)[5]);
    bool HasPane(const char (&inPaneID)[5]);
    std::string Text(const char (&inPaneID)[5]);
    SInt32 Value(const char (&inPaneID)[5]);
    bool Enabled(const char (&inPaneID)[5]);
    bool Visible(const char (&inPaneID)[5]);

    // The Dock tile that badge inImageID (129, 131, ..., 139) and its mask make: the pixels of
    // its PNG source.
    static DockTileImage BadgeImage(ResIDT inImageID);
    // What the Dock tile shows now.
    static const DockTileImage& DockTile();

    VirtualTickClock clock{1000};
    FakeKolvexDriver driver;

private:
    std::unique_ptr<PreferencesTestRoot> mPreferences;
    std::string mResourcePath;
    ResFileRefNum mResourceFile = -1;
    std::unique_ptr<LCommander> mTop; // the KolvexApp, or the plain commander of BuildWindow
    KolvexApp* mApp = nullptr;
    KolvexAppWindow* mWindow = nullptr;
};

} // namespace apptest

// Tiles in GoogleTest messages: their size and a hash of their pixels, not 64 KB of bytes.
void PrintTo(const DockTileImage& inImage, std::ostream* outStream);
