/*
 * Tests that toolbox start-up opens the application's resource file, either from the environment
 * variable or from beside the executable, and runs without one when it is missing. Because
 * InitializeToolbox acts only once per process, each check runs in an unprivileged child, which
 * reports an empty string on success. TearDown clears the variable so that later tests see the
 * default lookup.
 */
#include "platform/powerplant/UQDGlobals.h"

#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/fileio/testing/UnprivilegedChild.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Start-up runs once per process, so each case starts the toolbox in a child of its own.
class UQDGlobalsTest : public testing::Test {
protected:
    void TearDown() override { unsetenv("KOLVEX_APPLICATION_RESOURCES"); }

    static void WriteResourceFile(const std::string& path) {
        // Creates a small file holding one 'TEST' resource, ID 128, which the child then looks for
        // to prove the file is in the resource chain.
        CreateResFile(path.c_str(), FourCC("????"), FourCC("rsrc"));
        const ResFileRefNum refNum = OpenResFile(path.c_str(), fsWrPerm);
        Handle data = NewHandle(4);
        std::memcpy(*data, "APP!", 4);
        AddResource(data, FourCC("TEST"), 128, nullptr);
        CloseResFile(refNum);
    }

    // In a child: starts the toolbox and checks whether the application file was opened.
    static std::string StartAndCheck(bool expectOpened) {
        return UnprivilegedChild::Run(
            [expectOpened] {
                UQDGlobals::InitializeToolbox();
                const ResFileRefNum refNum = UQDGlobals::GetApplicationResFile();
                UnprivilegedChild::Check((refNum != -1) == expectOpened, "opened or not");
                if (!expectOpened) return;
                UnprivilegedChild::Check(CurResFile() == refNum, "left current");
                UnprivilegedChild::Check(GetResource(FourCC("TEST"), 128) != nullptr, "found");
                // Read only: the application's file is never written.
                AddResource(NewHandle(1), FourCC("XTRA"), 1, nullptr);
                UpdateResFile(refNum);
                UnprivilegedChild::Check(ResError() == wrPermErr, "read only");
            },
            true);
    }

    TemporaryFolder mTemporaryFolder{"powerplant-qd"};
    const fs::path mFolder = mTemporaryFolder.Path();
};

TEST_F(UQDGlobalsTest, OpensTheFileTheVariableNames) {
    const std::string path = (mFolder / "named.rsrc").string();
    WriteResourceFile(path);
    setenv("KOLVEX_APPLICATION_RESOURCES", path.c_str(), 1);
    EXPECT_EQ(StartAndCheck(true), "");
    // A variable naming a missing file leaves no file open; the path beside the executable is not
    // tried instead.
    setenv("KOLVEX_APPLICATION_RESOURCES", (mFolder / "missing.rsrc").c_str(), 1);
    EXPECT_EQ(StartAndCheck(false), "");
}

TEST_F(UQDGlobalsTest, OpensTheFileBesideTheExecutable) {
    unsetenv("KOLVEX_APPLICATION_RESOURCES");
    EXPECT_EQ(StartAndCheck(false), "");
    const std::string beside = fs::read_symlink("/proc/self/exe").string() + ".rsrc";
    WriteResourceFile(beside);
    const std::string failed = StartAndCheck(true);
    // Removed before the assertion, so that a failed check still leaves no file beside the test
    // executable.
    fs::remove(beside);
    EXPECT_EQ(failed, "");
}

} // namespace
