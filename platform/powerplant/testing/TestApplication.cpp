/*
 * Builds the fixture for the application tests. It writes a temporary resource file holding two
 * variants of a status window, a plain view, the menus and menu bar, an alert and a string list,
 * then opens the file for the life of a ScopedTestResources. StatusWindow wires its selector and
 * ON/OFF buttons to itself as listener once it is created. It then polls at once and again from
 * SpendTime every kPollTicks ticks; each poll moves the bar and repaints the Dock tile. It also
 * records its calls, commands and polls so that tests can check them. TestApplication records
 * Apple events and reopens its main window.
 */
#include "platform/powerplant/testing/TestApplication.h"

#include "platform/carbon/Resources.h"
#include "platform/carbon/Ticks.h"
#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/LView.h"
#include "platform/powerplant/TRegistrar.h"
#include "platform/powerplant/UControlRegistry.h"
#include "platform/windowserver/DockTile.h"
#include "tools/resourcebuilder/AlertData.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/MenuData.h"
#include "tools/resourcebuilder/PPobWriter.h"
#include "tools/resourcebuilder/PaneData.h"
#include "tools/resourcebuilder/ResourceFileWriter.h"
#include "tools/resourcebuilder/WindowData.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace pptest {

namespace {

SPaneInfo Pane(const char (&inID)[5], SInt16 inLeft, SInt16 inTop, SInt16 inWidth) {
    SPaneInfo info;
    info.paneID = PaneIDT(FourCC(inID));
    info.left = inLeft;
    info.top = inTop;
    info.width = inWidth;
    // Every test pane is 16 pixels high.
    info.height = 16;
    return info;
}

SControlInfo Control(const char (&inMessage)[5], SInt32 inValue, SInt32 inMax) {
    // The third field is always 0.
    return SControlInfo{MessageT(FourCC(inMessage)), inValue, 0, inMax};
}

std::vector<UInt8> StatusWindowStream(UInt32 inAttributes) {
    PPobWriter writer;
    // The window's Rect is in top, left, bottom, right order, making it 160 high and 320 wide.
    writer.AddObject(StatusWindow::class_ID,
                     WindowData(SWindowInfo{"Status", Rect{32, 16, 192, 336}, inAttributes}));
    // The objects added between BeginSubObjects and EndSubObjects become the window's subpanes.
    writer.BeginSubObjects();
    writer.AddObject(LTabsControl::class_ID,
                     TabsControlData(Pane("SMPT", 8, 8, 240), MessageT(FourCC("SMPT")), 1,
                                     {"Link", "Setup", "About"}));
    writer.AddObject(LStaticText::class_ID, StaticTextData(Pane("TXT1", 8, 32, 160), "Panel 1"));
    writer.AddObject(LStaticText::class_ID, StaticTextData(Pane("TXT2", 8, 48, 160), "No Connect"));
    writer.AddObject(LProgressBar::class_ID,
                     ControlPaneData(Pane("BAR1", 8, 72, 160), Control("BAR1", 0, 100), ""));
    // Both buttons are sticky, and ON starts set while OFF starts clear, matching the exclusion
    // handled in ListenToMessage.
    writer.AddObject(LBevelButton::class_ID,
                     BevelButtonData(Pane("ONB1", 8, 96, 48), Control("ONB1", 1, 1), "ON",
                                     kControlBehaviorSticky));
    writer.AddObject(LBevelButton::class_ID,
                     BevelButtonData(Pane("OFF1", 64, 96, 48), Control("OFF1", 0, 1), "OFF",
                                     kControlBehaviorSticky));
    writer.EndSubObjects();
    return writer.GetStream();
}

std::vector<UInt8> ViewStream() {
    PPobWriter writer;
    writer.AddObject(LView::class_ID, ViewData(Pane("VIEW", 0, 0, 100)));
    return writer.GetStream();
}

void AddMenus(ResourceFileWriter& ioWriter) {
    const std::vector<SMenuData> menus = {
        {MENU_Apple,
         "Apple",
         {{"About Status...", cmd_About, 0, 0}, MenuSeparator(), {"Desk Item", 0, 0, 0}}},
        {129, "File", {{"Close", cmd_Close, 'W', 0}, MenuSeparator(), {"Quit", cmd_Quit, 'Q', 0}}},
        {130, "Edit", {{"Undo", cmd_Undo, 'Z', 0}}},
        {131,
         "Test",
         {{"Toggle", cmd_Toggle, 'T', 0},
          {"Throw", cmd_Throw, 0, 0},
          {"Nobody", cmd_Nobody, 0, 18}}},
    };
    // The IDs are collected in the order of menus, so the MBAR lists the menus in that order.
    std::vector<ResIDT> menuIDs;
    for (const SMenuData& menu : menus) {
        ioWriter.AddResource(FourCC("MENU"), menu.menuID, MenuData(menu));
        menuIDs.push_back(menu.menuID);
    }
    ioWriter.AddResource(FourCC("MBAR"), MBAR_Standard, MenuBarData(menuIDs));
}

} // namespace

ScopedTestResources::ScopedTestResources(bool inWithMenuBar) {
    // The process ID in the name keeps concurrent test processes from sharing one file.
    mPath = (std::filesystem::temp_directory_path() /
             ("kolvex-pptest-" + std::to_string(getpid()) + ".rsrc"))
                .string();
    // Any file left over from an earlier run is removed first, so the writer starts from an empty
    // file.
    std::filesystem::remove(mPath);
    {
        // The writer lives in its own block, so it is closed and destroyed before OpenResFile
        // reads the file.
        ResourceFileWriter writer(mPath);
        writer.AddPPob(kStatusWindowID, StatusWindowStream(windAttr_CloseBox | windAttr_ShowNew));
        writer.AddPPob(kHiddenStatusWindowID, StatusWindowStream(windAttr_CloseBox));
        writer.AddPPob(kNotAWindowID, ViewStream());
        if (inWithMenuBar) AddMenus(writer);
        writer.AddResource(FourCC("ALRT"), ALRT_About,
                           AlertData(SAlertData{"Status utility 1.0", "OK"}));
        writer.AddStringList(STRx_UndoEdit, {"Can't Undo"});
        writer.Close();
    }
    mRefNum = OpenResFile(mPath.c_str(), fsRdPerm);
    // A failed open throws, and the destructor does not run, so the file is left on disk.
    if (mRefNum < 0) throw std::runtime_error("cannot open " + mPath);
}

ScopedTestResources::~ScopedTestResources() {
    // The file is closed before it is removed.
    CloseResFile(mRefNum);
    std::filesystem::remove(mPath);
}

void RegisterTestClasses() {
    UControlRegistry::RegisterClasses();
    TRegistrar<LView>::Register();
    TRegistrar<LWindow>::Register();
    TRegistrar<StatusWindow>::Register();
}

StatusWindow::StatusWindow(LStream* inStream) : LWindow(inStream) {}

StatusWindow::~StatusWindow() {
    // Stopping the periodical here means SpendTime is not called on a window that is being
    // destroyed.
    StopRepeating();
    if (selfPointer != nullptr) *selfPointer = nullptr;
}

void StatusWindow::FinishCreateSelf() {
    ++finishCount;
    // Any of these panes that is not a broadcaster is skipped silently.
    for (FourCharCode paneID : {FourCC("SMPT"), FourCC("ONB1"), FourCC("OFF1")}) {
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(PaneIDT(paneID)))) {
            broadcaster->StartBroadcasting();
            broadcaster->AddListener(this);
        }
    }
    // Polling once before StartRepeating gives a first poll at creation, and SpendTime takes over
    // after kPollTicks ticks.
    Poll();
    StartRepeating();
}

void StatusWindow::ActivateSelf() {
    ++activateCount;
    LWindow::ActivateSelf();
}

Boolean StatusWindow::ObeyCommand(CommandT inCommand, void* ioParam) {
    // Every command is recorded, including ones that throw or are passed to LWindow.
    obeyed.push_back(inCommand);
    switch (inCommand) {
    case cmd_Toggle:
        toggled = !toggled;
        return true;
    case cmd_Throw:
        // Throw does not return, so control never reaches the next case.
        LException::Throw(kTestException, "thrown by a command handler");
    case cmd_Close:
        // Like the application's main window: closing only hides it.
        Hide();
        return true;
    default:
        return LWindow::ObeyCommand(inCommand, ioParam);
    }
}

void StatusWindow::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                     UInt16& outMark, Str255 outName) {
    switch (inCommand) {
    case cmd_Toggle:
        outEnabled = true;
        outUsesMark = true;
        // Mark 18 is shown only while toggled, and 0 clears it.
        outMark = toggled ? 18 : 0;
        return;
    case cmd_Throw:
        outEnabled = true;
        // Only outEnabled is set here, and the mark outputs are left as the caller passed them.
        return;
    default:
        LWindow::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
    }
}

void StatusWindow::ListenToMessage(MessageT inMessage, void* ioParam) {
    // The died message is dropped before ioParam is read as an SInt32 value.
    if (inMessage == msg_BroadcasterDied) return;
    const SInt32 value = *static_cast<const SInt32*>(ioParam);
    if (inMessage == MessageT(FourCC("SMPT"))) {
        LStr255 text("Panel ");
        // Selecting tab 2, for example, shows "Panel 2".
        text += LStr255(long(value));
        FindPaneByID(PaneIDT(FourCC("TXT1")))->SetDescriptor(text);
    } else if (value == 1) {
        // The ON and OFF buttons exclude each other.
        const bool on = inMessage == MessageT(FourCC("ONB1"));
        // A button turning off (value 0) changes nothing, so only the button that turns on clears
        // the other one and updates TXT2.
        FindPaneByID(PaneIDT(on ? FourCC("OFF1") : FourCC("ONB1")))->SetValue(0);
        FindPaneByID(PaneIDT(FourCC("TXT2")))->SetDescriptor(LStr255(on ? "On" : "Off"));
    }
}

void StatusWindow::SpendTime(const EventRecord& /*inMacEvent*/) {
    // Polling waits while the next poll time is still ahead of the current tick count, so polls
    // come at most once per kPollTicks.
    if (TickIsAfter(mNextPollTicks, TickCount())) return;
    Poll();
}

void StatusWindow::Poll() {
    pollTicks.push_back(TickCount());
    mNextPollTicks = TickCount() + kPollTicks;
    const SInt32 polls = SInt32(pollTicks.size());
    // The bar steps by 10 per poll and wraps: the 10th poll gives 100, and the 11th gives 0.
    FindPaneByID(PaneIDT(FourCC("BAR1")))->SetValue((polls * 10) % 110);
    // A one-pixel tile whose red is the poll count, so that a screen sees the tile change.
    SetDockTileImage({1, 1, {UInt8(polls), 0, 0, 255}});
}

void TestApplication::HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply,
                                       AEDesc& outResult, SInt32 inAENumber) {
    appleEvents.push_back(inAENumber);
    // A reopen event shows the main window, if one is set, and is not passed to LApplication. All
    // other events go to the base handler.
    if (inAENumber == ae_ReopenApp) {
        if (mainWindow != nullptr) mainWindow->Show();
        return;
    }
    LApplication::HandleAppleEvent(inAppleEvent, outAEReply, outResult, inAENumber);
}

} // namespace pptest
