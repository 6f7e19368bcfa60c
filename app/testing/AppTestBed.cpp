/*
 * Prepares and tears down what an application test needs. The default modem records are copied as
 * raw bytes into an in-process registry that answers each read method with them, and a resource
 * file is written to a temporary path, stripped of any omitted resources, and opened. Either the
 * real application or a bare commander then builds the main window. Display flags and the Dock
 * tile are reset both when a bed is made and when it goes, so one test's state does not reach the
 * next.
 */
#include "app/testing/AppTestBed.h"

#include "app/DisplayFlags.h"
#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/DriverMethods.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/Resources.h"
#include "platform/carbon/testing/HandleCount.h"
#include "platform/carbon/testing/QuickDrawCounts.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "platform/coregraphics/testing/CoreGraphicsCounts.h"
#include "platform/iokit/IOKitLib.h"
#include "platform/powerplant/UControlRegistry.h"
#include "platform/windowserver/DockTile.h"
#include "platform/windowserver/HeadlessScreen.h"
#include "tools/resourcebuilder/PngImage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace apptest {

namespace {

// Zero-fills the whole field, then copies at most N characters: "1.2.0" in a field of 8 gives five
// characters and three zeros, while a text of N characters or more is cut and has no zero at its
// end.
template <std::size_t N> void PutText(char (&outField)[N], std::string_view inText) {
    std::fill_n(outField, N, '\0');
    std::copy_n(inText.begin(), std::min(N, inText.size()), outField);
}

// Copies the record's bytes as they lie in memory, padding included, and these bytes are what the
// fake driver hands back.
template <typename Record> std::vector<UInt8> BytesOf(const Record& inRecord) {
    const auto* bytes = reinterpret_cast<const UInt8*>(&inRecord);
    return {bytes, bytes + sizeof inRecord};
}

// Every flag listed goes back to 1 and the tile is cleared, so each bed starts and ends with the
// same process globals.
void ResetProcessState() {
    AboutNoCardDisplay = 1;
    for (SInt32* flag :
         {&Point_SignalStrength, &Point_LinkSpeed, &Point_FrameErrorRate, &Point_CurrentDataRate,
          &Point_TotalByte, &Self_Point_SignalStrength, &Self_Point_LinkSpeed,
          &Self_Point_FrameErrorRate, &Self_Point_CurrentDataRate, &Self_Point_TotalByte})
        *flag = 1;
    SetDockTileImage({});
}

void RemoveResources(const std::string& inPath,
                     const std::vector<std::pair<ResType, ResIDT>>& inOmitted) {
    if (inOmitted.empty()) return;
    // The file is opened read-write so that the removals are written back when it is closed.
    const ResFileRefNum file = OpenResFile(inPath.c_str(), fsRdWrPerm);
    if (file < 0) throw std::runtime_error("cannot reopen " + inPath);
    for (const auto& [type, id] : inOmitted) {
        // Get1Resource looks only in the file just opened, which is now the current one; a type
        // and ID pair that is absent is skipped.
        if (Handle resource = Get1Resource(type, id)) {
            RemoveResource(resource);
            // After RemoveResource the handle is an ordinary one, so it is disposed here.
            DisposeHandle(resource);
        }
    }
    CloseResFile(file);
    // ResError reports on the close, the last resource call, which is when the file is rewritten.
    if (ResError() != noErr) throw std::runtime_error("cannot rewrite " + inPath);
}

// The window's pane, also inside the installed panel.
LPane* FindIn(KolvexAppWindow& inWindow, const char (&inPaneID)[5]) {
    return inWindow.FindPaneByID(PaneIDT(FourCC(inPaneID)));
}

} // namespace

ModemRecords::ModemRecords() {
    link.signalStrength = 60;
    link.linkSpeedUp = 2000;
    link.linkSpeedDown = 8000;
    link.frameOkCount = 990;
    link.frameTotalCount = 1000;

    PutText(device.driverVersion, "1.2.0");
    PutText(device.deviceText1, "KV-MODEM");
    PutText(device.deviceText2, "WBB");
    const UInt8 mac[6] = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    std::memcpy(device.macAddress, mac, sizeof mac);
    PutText(device.deviceLongText, "Kolvex wireless broadband modem");

    PutText(version.versionText1, "KV01");
    PutText(version.versionText2, "REV001");
    // Six characters followed by the raw bytes 2 and 3; the eight bytes go in as they are, with no
    // terminator.
    const UInt8 modemDateVersion[8] = {'2', '6', '1', '2', '0', '1', 2, 3};
    std::memcpy(version.modemDateVersion, modemDateVersion, sizeof modemDateVersion);
    PutText(version.driverDate, "20261130");

    traffic.byteCountUp = 1000;
    traffic.byteCountDown = 5000;
    traffic.linkStatus = 0;
}

FakeKolvexDriver::FakeKolvexDriver(bool inPresent) {
    // Construction is a Reset, so a new driver and a reset one start in the same state.
    Reset(inPresent);
}

FakeKolvexDriver::~FakeKolvexDriver() {
    IOSetRegistry(nullptr);
}

void FakeKolvexDriver::Reset(bool inPresent) {
    mRegistry = std::make_shared<IOLocalRegistry>();
    // Only the first class name is published; without it the methods are still served.
    if (inPresent) mRegistry->Publish(kDriverClassNames[0], "modem");
    // Serving before installation means the registry answers all four reads from the moment it
    // becomes visible.
    Serve();
    IOSetRegistry(mRegistry);
}

void FakeKolvexDriver::Serve() {
    // The records are copied now, so a later edit reaches the driver only through another Serve.
    mRegistry->SetMethodStructure(MethodReadLinkInfo, BytesOf(records.link));
    mRegistry->SetMethodStructure(MethodReadDeviceInfo, BytesOf(records.device));
    mRegistry->SetMethodStructure(MethodReadVersionInfo, BytesOf(records.version));
    mRegistry->SetMethodStructure(MethodReadTraffic, BytesOf(records.traffic));
}

int FakeKolvexDriver::StatusReads() const {
    return int(std::count_if(
        mRegistry->Calls().begin(), mRegistry->Calls().end(),
        [](const IOLocalCall& inCall) { return inCall.request.selector == MethodReadLinkInfo; }));
}

LiveObjects CurrentLiveObjects() {
    return {LiveHandleCount(), LiveGWorldCount(), LiveCGImageCount(), LiveCGContextCount(),
            IOKitLiveCounts()};
}

std::ostream& operator<<(std::ostream& out, const LiveObjects& objects) {
    return out << "{handles " << objects.handles << ", worlds " << objects.worlds << ", images "
               << objects.images << ", tile contexts " << objects.tileContexts << ", iokit "
               << objects.iokit << "}";
}

// Members are built in declaration order: the clock, then the driver (which installs its
// registry), then the preferences root; the body then makes the clock the tick source.
AppTestBed::AppTestBed(bool inDriverPresent)
    : driver(inDriverPresent), mPreferences(std::make_unique<PreferencesTestRoot>()) {
    InstallTickClock(&clock);
    ResetProcessState();
}

AppTestBed::~AppTestBed() {
    // The application or commander goes first, while the resource file is still open and the clock
    // still installed.
    Quit();
    if (mResourceFile >= 0) CloseResFile(mResourceFile);
    if (!mResourcePath.empty()) std::filesystem::remove(mResourcePath);
    ResetProcessState();
    // The registry stays installed until the driver member is destroyed, after this body.
    InstallTickClock(nullptr);
}

void AppTestBed::UseResources(const AppResourceOptions& inOptions) {
    if (mResourceFile >= 0) throw std::logic_error("the resource file is already open");
    // The process ID and a per-process counter keep the paths apart: pid 4242's third file is
    // kolvex-app-4242-3.rsrc.
    static int sFileNumber = 0;
    mResourcePath =
        (std::filesystem::temp_directory_path() /
         ("kolvex-app-" + std::to_string(getpid()) + "-" + std::to_string(++sFileNumber) + ".rsrc"))
            .string();
    std::filesystem::remove(mResourcePath);
    kolvexres::WriteApplicationResources(mResourcePath, inOptions.variant);
    RemoveResources(mResourcePath, inOptions.omitted);
    // Opened read-only; the Resource Manager makes it the current resource file for the lookups
    // that follow.
    mResourceFile = OpenResFile(mResourcePath.c_str(), fsRdPerm);
    if (mResourceFile < 0) throw std::runtime_error("cannot open " + mResourcePath);
}

KolvexApp& AppTestBed::Launch() {
    // Both Launch and BuildWindow set mTop, so only one of them runs per bed until Quit.
    if (mTop) throw std::logic_error("already launched");
    if (mResourceFile < 0) UseResources();
    auto app = std::make_unique<KolvexApp>();
    mApp = app.get();
    // A main window of another class casts to null, and Window() then throws.
    mWindow = dynamic_cast<KolvexAppWindow*>(app->GetMainWindow());
    mTop = std::move(app);
    return *mApp;
}

KolvexAppWindow& AppTestBed::BuildWindow(void (*inRegisterWindowClass)()) {
    if (mTop) throw std::logic_error("already launched");
    if (mResourceFile < 0) UseResources();
    KolvexApp::RegisterClasses();
    if (inRegisterWindowClass != nullptr) inRegisterWindowClass();
    mTop = std::make_unique<LCommander>(nullptr);
    UControlRegistry::RegisterClasses();
    mWindow =
        dynamic_cast<KolvexAppWindow*>(LWindow::CreateWindow(KolvexApp::kMainWindowID, mTop.get()));
    if (mWindow == nullptr) throw std::runtime_error("window 1500 is no KolvexAppWindow");
    mWindow->SetWindowType(1);
    return *mWindow;
}

std::string AppTestBed::Run(const std::string& inScript) {
    // The whole script is written before the loop reads any of it, so it must fit in the pipe's
    // buffer; a short write throws.
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const ssize_t written = write(fds[1], inScript.data(), inScript.size());
    // Closing the write end lets the screen reach end of file after the last line.
    close(fds[1]);
    if (written != ssize_t(inScript.size())) throw std::runtime_error("script too long");
    std::ostringstream out;
    App().SetScreen(std::make_unique<HeadlessScreen>(fds[0], out));
    App().Run();
    // The screen and its clock go; the bed's clock goes on from where the script left it.
    const UInt32 now = TickCount();
    App().SetScreen(nullptr);
    clock.Set(now);
    return out.str();
}

void AppTestBed::Quit() {
    // The pointers are cleared first, so App and Window throw instead of returning dangling
    // references.
    mWindow = nullptr;
    mApp = nullptr;
    mTop.reset();
}

KolvexApp& AppTestBed::App() {
    if (mApp == nullptr) throw std::logic_error("no application: Launch first");
    return *mApp;
}

KolvexAppWindow& AppTestBed::Window() {
    if (mWindow == nullptr) throw std::logic_error("no main window");
    return *mWindow;
}

LPane& AppTestBed::Pane(const char (&inPaneID)[5]) {
    LPane* pane = FindIn(Window(), inPaneID);
    if (pane == nullptr) throw std::runtime_error(std::string("no pane ") + inPaneID);
    return *pane;
}

bool AppTestBed::HasPane(const char (&inPaneID)[5]) {
    return FindIn(Window(), inPaneID) != nullptr;
}

std::string AppTestBed::Text(const char (&inPaneID)[5]) {
    Str255 text;
    Pane(inPaneID).GetDescriptor(text);
    return std::string(PascalStringView(text));
}

SInt32 AppTestBed::Value(const char (&inPaneID)[5]) {
    return Pane(inPaneID).GetValue();
}

bool AppTestBed::Enabled(const char (&inPaneID)[5]) {
    return Pane(inPaneID).IsEnabled();
}

bool AppTestBed::Visible(const char (&inPaneID)[5]) {
    return Pane(inPaneID).IsVisible();
}

DockTileImage AppTestBed::BadgeImage(ResIDT inImageID) {
    PngImage source = ReadPngImage(kolvexres::BadgeSourcePath(inImageID));
    return {source.width, source.height, std::move(source.rgba)};
}

const DockTileImage& AppTestBed::DockTile() {
    return GetDockTileImage();
}

} // namespace apptest

// Equal pixels give equal hashes, so two prints that differ mean two tiles that differ; std::dec
// restores decimal for whatever the stream prints next.
void PrintTo(const DockTileImage& inImage, std::ostream* outStream) {
    const std::string_view bytes(reinterpret_cast<const char*>(inImage.rgba.data()),
                                 inImage.rgba.size());
    *outStream << inImage.width << "x" << inImage.height << " image #" << std::hex
               << std::hash<std::string_view>{}(bytes) << std::dec;
}
