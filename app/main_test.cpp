// The application as a program: started on a headless screen with a script, against the
// simulated driver in a process of its own.

#include "driverlink/testing/ModemSimProcess.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"
#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/testing/ChildProcess.h"
#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"
#include "platform/windowserver/SnapshotFormatter.h"
#include "resources/KolvexResources.h"
#include "tools/resourcebuilder/PngImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sstream>

namespace {

// What one run left behind: its exit status, and what it wrote to standard output and to standard
// error.
struct ProgramRun {
    int exitStatus = -1; // -1: killed, or did not exit by itself
    std::string output;
    std::string errors;
};

// getline drops each newline; a last line without one is still kept, and a trailing newline adds
// no empty line.
std::vector<std::string> LinesOf(const std::string& inText) {
    std::vector<std::string> lines;
    std::istringstream in(inText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// True when inExpected appear in inLines in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::string& inText,
                                   const std::vector<std::string>& inExpected) {
    // Each expected line is searched for from just past the previous match, so a line listed three
    // times must appear three times, as the badge line must after each of the three snapshots.
    const std::vector<std::string> lines = LinesOf(inText);
    auto at = lines.begin();
    for (const std::string& expected : inExpected) {
        at = std::find(at, lines.end(), expected);
        if (at == lines.end())
            return ::testing::AssertionFailure()
                   << "missing, or out of order: " << expected << "\nin:\n"
                   << inText;
        // Stepping past the match keeps one output line from meeting two expectations.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The tile that badge inImageID makes: the pixels of its source.
DockTileImage BadgeSource(ResIDT inImageID) {
    PngImage source = ReadPngImage(kolvexres::BadgeSourcePath(inImageID));
    return {source.width, source.height, std::move(source.rgba)};
}

class ApplicationProgramTest : public ::testing::Test {
protected:
    // Runs the application with the script; inEnvironment comes before the headless screen's
    // settings and the process's own.
    ProgramRun RunApplication(const std::string& inScript,
                              std::vector<std::string> inEnvironment = {}) {
        // The script, the output and the errors each go to a file in the test's own temporary
        // folder.
        const std::string script = mFolder / "script";
        const std::string output = mFolder / "output";
        const std::string errors = mFolder / "errors";
        PreferencesTestRoot::Write(script, inScript);

        ChildProcess::Options options;
        options.environment = std::move(inEnvironment);
        // LC_ALL=C gives the child the C locale, whatever locale the tests themselves run under.
        options.environment.insert(options.environment.end(),
                                   {"KOLVEX_SCREEN=headless", "KOLVEX_SCRIPT=" + script,
                                    "LC_ALL=C"});
        // O_TRUNC empties a file left by an earlier run in the same test, as in the loop over
        // start-up failures.
        const FileDescriptor outputFile(
            open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        const FileDescriptor errorsFile(
            open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        options.output = outputFile.Get();
        options.errors = errorsFile.Get();
        ChildProcess program({KOLVEX_APP_PATH}, options);

        ProgramRun run;
        // A program still running after 20 s is killed.
        run.exitStatus = program.Wait(std::chrono::seconds(20));
        // Both files are read only after the wait, so everything the program wrote before it ended
        // or was killed is included.
        run.output = PreferencesTestRoot::Read(output);
        run.errors = PreferencesTestRoot::Read(errors);
        return run;
    }

    // mFolder is initialized after mTemporaryFolder because members are built in declaration
    // order; the other order would ask an unbuilt folder for its path.
    TemporaryFolder mTemporaryFolder{"kolvex-run"};
    const std::filesystem::path mFolder = mTemporaryFolder.Path();
};

// The simulated driver's readings as --set pairs, and the expectations below follow from them: 60
// shows as "Good (60%)", 997 good frames of 1000 as "0.30 %", and driverDate 20061115 as
// "11/15/06".
const std::vector<std::string> kModemValues = {
    "--set", "signalStrength=60",    "--set", "linkSpeedUp=496",
    "--set", "linkSpeedDown=2224",   "--set", "frameOkCount=997",
    "--set", "frameTotalCount=1000", "--set", "byteCountUp=34540",
    "--set", "byteCountDown=180271", "--set", "macAddress=00:15:aa:bb:cc:dd",
    "--set", "driverVersion=2.1.4",  "--set", "driverDate=20061115",
    "--set", "modemDate=061020",     "--set", "modemVersion=3.12",
};

TEST_F(ApplicationProgramTest, ShowsTheSimulatedModemOnEachPanelAndTheBadge) {
    IOTemporaryRegistry registry;
    PreferencesTestRoot preferences;
    ModemSimProcess driver;
    ASSERT_TRUE(driver.Start(kModemValues));

    // Snapshots the first tab, selects tab 3 and snapshots, takes a ticks step of 61, then selects
    // tab 1 and snapshots again.
    const ProgramRun run = RunApplication("snapshot\n"
                                          "select SMPT 3\n"
                                          "snapshot\n"
                                          "ticks 61\n"
                                          "select SMPT 1\n"
                                          "snapshot\n");
    // When the status is wrong, the errors the program wrote are printed with the failure.
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // The badge tile expected for this modem, checked after each of the three snapshots.
    const std::string good = DockTileLine(BadgeSource(kFirstLevelPictureID + 6));
    EXPECT_TRUE(InOrder(run.output, {
                                        "  SMPT LTabsControl value 1 of \"Link Info|Setup|About\" "
                                        "enabled visible",
                                        "      LIST LStaticText \"Connect\" enabled visible",
                                        "      STS2 LStaticText \"Good (60%)\" enabled visible",
                                        "      STL2 LStaticText \"DOWN:2224\" enabled visible",
                                        "      STF2 LStaticText \"0.30 %\" enabled visible",
                                        "      TOB3 LStaticText \"180271\" enabled visible",
                                        good.c_str(),
                                        "    ABTP LView enabled visible",
                                        "      SVER LStaticText \"2.1.4\" enabled visible",
                                        "      SDAT LStaticText \"11/15/06\" enabled visible",
                                        good.c_str(),
                                        "    LNKP LView enabled visible",
                                        "      CDR4 LStaticText \"0\" enabled visible",
                                        good.c_str(),
                                    }));
}

// A registry is installed but no simulated driver is started, so the program finds no modem.
TEST_F(ApplicationProgramTest, WithoutADriverItShowsNoModem) {
    IOTemporaryRegistry registry;
    PreferencesTestRoot preferences;
    const std::string tile = mFolder / "tile.png";
    // The tile step saves the Dock tile to the given path, and it is read back below as a PNG.
    const ProgramRun run = RunApplication("snapshot\ntile " + tile + "\n");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const DockTileImage noModem = BadgeSource(kNoModemPictureID);
    EXPECT_TRUE(InOrder(run.output, {"      LIST LStaticText \"No Kolvex_Modem\" enabled visible",
                                     DockTileLine(noModem)}));
    // The tile the script saved is the no-modem source picture.
    const PngImage saved = ReadPngImage(tile);
    // Only the RGBA bytes are compared.
    EXPECT_EQ(saved.rgba, noModem.rgba);
}

TEST_F(ApplicationProgramTest, AStartUpFailureIsReportedAndEndsTheProgram) {
    // A resource file with everything but the main window.
    const std::string resources = mFolder / "broken.rsrc";
    {
        ResourceFileWriter writer(resources);
        kolvexres::WriteLinkInfoPanel(writer);
        kolvexres::WriteStringLists(writer);
        kolvexres::WriteMenus(writer);
        writer.Close();
    }
    // Each row breaks start-up in one way: a resource file lacking the main window, a resource
    // file that does not exist, and no screen.
    const std::pair<const char*, std::string> rows[] = {
        {"no window resource", "KOLVEX_APPLICATION_RESOURCES=" + resources},
        {"no resource file", "KOLVEX_APPLICATION_RESOURCES=" + (mFolder / "missing.rsrc").string()},
        {"no screen", "KOLVEX_SCREEN=none"},
    };
    // One preferences root serves all three rows.
    PreferencesTestRoot preferences;
    for (const auto& [name, setting] : rows) {
        // A quit that the loop would take at once, were it entered.
        const ProgramRun run = RunApplication("snapshot\n", {setting});
        // A failed start shows as a nonzero status, nothing on standard output, and the message
        // main prints when it catches an exception.
        EXPECT_NE(run.exitStatus, 0) << name;
        EXPECT_EQ(run.output, "") << name;
        EXPECT_NE(run.errors.find("Kolvex_Modem UTL: cannot start: "), std::string::npos)
            << name << ": " << run.errors;
    }
}

} // namespace
