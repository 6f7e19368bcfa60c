/*
 * Tests LPreferencesFile against a temporary folder that serves as the preferences root. The
 * fixture opens an application resource file holding a flag resource, so a test can tell which
 * file answered a lookup. It also records the live handle count, so TearDown catches leaks. The
 * tests cover creation, writing, damaged files, an unmakeable folder, read-only files and
 * StResource's release.
 */
#include "platform/powerplant/LPreferencesFile.h"

#include "platform/carbon/testing/HandleCount.h"
#include "platform/fileio/testing/PeakMemory.h"
#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/fileio/testing/UnprivilegedChild.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/StResource.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A length-prefixed name: the first byte counts the nine characters that follow.
const unsigned char kName[] = "\x09Test.PREF";
constexpr ResType kFlag = FourCC("RESS");
constexpr SInt16 kFlagID = 1000;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The handle holds exactly the bytes given, with no terminator added.
Handle HandleWith(const std::string& bytes) {
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// A temporary preferences root whose Preferences folder does not exist yet, below an open
// application resource file that holds a resource of the flag's type and ID.
class LPreferencesFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The tests expect the Preferences folder at CurrentUser below this root.
        setenv("KOLVEX_PREFERENCES_ROOT", mRoot.c_str(), 1);
        const std::string application = (mRoot / "application.rsrc").string();
        CreateResFile(application.c_str(), FourCC("????"), FourCC("rsrc"));
        ResFileRefNum writing = OpenResFile(application.c_str(), fsWrPerm);
        AddResource(HandleWith("APP!"), kFlag, kFlagID, nullptr);
        CloseResFile(writing);
        // Reopened read-only last, so it is current when each test starts, and it is what closing
        // a preferences fork must restore.
        mApplication = OpenResFile(application.c_str(), fsRdPerm);
        ASSERT_NE(mApplication, -1);
        // Taken after setup, so only handles a test leaves behind count against it.
        mHandles = LiveHandleCount();
    }
    void TearDown() override {
        EXPECT_EQ(LiveHandleCount(), mHandles);
        CloseResFile(mApplication);
        unsetenv("KOLVEX_PREFERENCES_ROOT");
    }

    fs::path Folder() const { return mRoot / "CurrentUser"; }
    fs::path File() const { return Folder() / "Test.PREF"; }

    static SInt16 Open(LPreferencesFile& file, SInt16 privileges) {
        return file.OpenOrCreateResourceFork(privileges, FourCC("DocT"), FourCC("pref"),
                                             smSystemScript);
    }

    // The code of the LException that opening throws, or noErr.
    static ExceptionCode OpenError(SInt16 privileges) {
        try {
            // A fresh object each call, so the folder lookup and the open run anew; a throwing
            // open leaves no fork to close.
            LPreferencesFile file(kName, false);
            Open(file, privileges);
        } catch (const LException& e) {
            return e.GetErrorCode();
        }
        return noErr;
    }

    TemporaryFolder mTemporaryFolder{"powerplant-prefs"};
    const fs::path mRoot = mTemporaryFolder.Path();
    ResFileRefNum mApplication = -1;
    long mHandles = 0;
};

TEST_F(LPreferencesFileTest, OpenMakesFolderAndEmptyFileAndCloseGivesTheApplicationFileBack) {
    {
        LPreferencesFile file(kName, false);
        EXPECT_FALSE(fs::exists(Folder())); // looked up only
        EXPECT_EQ(file.GetResourceForkRefNum(), -1);
        const SInt16 refNum = Open(file, fsRdPerm);
        EXPECT_TRUE(fs::is_regular_file(File()));
        EXPECT_EQ(CurResFile(), refNum);
        // A newly created file holds no resources.
        EXPECT_EQ(Count1Resources(kFlag), 0);
        // Only the preferences file is looked at, never the application's resources.
        StResource flag(kFlag, kFlagID, false, true);
        EXPECT_EQ(flag.Get(), nullptr);
    }
    EXPECT_EQ(CurResFile(), mApplication);
    // After the close, a lookup reaches the application's file again.
    StResource applications(kFlag, kFlagID, true, false);
    EXPECT_EQ(std::string(*applications.Get(), 4), "APP!");
}

TEST_F(LPreferencesFileTest, WrittenResourcesAreThereAtTheNextOpen) {
    {
        LPreferencesFile file(kName, false);
        Open(file, fsWrPerm);
        AddResource(HandleWith(std::string("\0\0\0\1", 4)), kFlag, kFlagID, nullptr);
        // The close in the destructor writes the fork, so the file is read from disk only after
        // the block.
        WriteResource(Get1Resource(kFlag, kFlagID));
    }
    const std::string written = ReadFile(File());
    LPreferencesFile file(kName, false);
    Open(file, fsRdPerm);
    StResource flag(kFlag, kFlagID);
    ASSERT_NE(flag.Get(), nullptr);
    EXPECT_EQ(std::string(*flag.Get(), std::size_t(GetHandleSize(flag))),
              std::string("\0\0\0\1", 4));
    // Closing first, so any write a close might do has happened before the comparison.
    file.CloseResourceFork();
    EXPECT_EQ(ReadFile(File()), written); // a read changes nothing
}

TEST_F(LPreferencesFileTest, DamagedFileFailsToOpenAndIsNeverReplaced) {
    fs::create_directories(Folder());
    const std::string damaged = "not a resource fork";
    std::ofstream(File(), std::ios::binary) << damaged;
    // Both kinds of access refuse the damaged file with mapReadErr, leave its bytes alone and keep
    // the application's file current.
    EXPECT_EQ(OpenError(fsRdPerm), mapReadErr);
    EXPECT_EQ(OpenError(fsWrPerm), mapReadErr);
    EXPECT_EQ(ReadFile(File()), damaged);
    EXPECT_EQ(CurResFile(), mApplication);

    // Larger than any resource fork: refused before it is read, the gigabyte never taken.
    const long before = PeakMemoryKilobytes();
    // 1 << 30 bytes, one gibibyte.
    fs::resize_file(File(), std::uintmax_t(1) << 30);
    EXPECT_EQ(OpenError(fsRdPerm), mapReadErr);
    EXPECT_EQ(OpenError(fsWrPerm), mapReadErr);
    EXPECT_EQ(fs::file_size(File()), std::uintmax_t(1) << 30);
    // 16 << 10 kilobytes allows 16 MiB of peak growth.
    EXPECT_LT(PeakMemoryKilobytes() - before, 16 << 10);
}

TEST_F(LPreferencesFileTest, FolderThatCannotBeMadeFailsTheOpen) {
    // A plain file where the folder belongs, so making the folder fails with dirNFErr.
    std::ofstream(Folder()) << "a file where the folder belongs";
    EXPECT_EQ(OpenError(fsRdPerm), dirNFErr);
    EXPECT_EQ(OpenError(fsRdPerm + 7), paramErr);
}

TEST_F(LPreferencesFileTest, FileThatMayOnlyBeReadFailsToOpenForWriting) {
    // Permission bits need not stop a privileged user, so the refusal is checked from an
    // unprivileged child.
    if (!UnprivilegedChild::Possible()) GTEST_SKIP() << "cannot drop to an unprivileged user";
    EXPECT_EQ(OpenError(fsWrPerm), noErr); // makes the file
    const std::string contents = ReadFile(File());
    // Read-only for owner, group and others.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    UnprivilegedChild::HandOver(mRoot);
    const std::string failed = UnprivilegedChild::Run([] {
        UnprivilegedChild::Check(OpenError(fsRdPerm) == noErr, "read");
        UnprivilegedChild::Check(OpenError(fsWrPerm) == permErr, "write refused");
    });
    // An empty string means every check in the child passed.
    EXPECT_EQ(failed, "");
    // Neither the read nor the refused write changed the file.
    EXPECT_EQ(ReadFile(File()), contents);
}

TEST_F(LPreferencesFileTest, StResourceThrowsOnlyWhenAskedAndReleasesAtTheEnd) {
    // Asked to throw, a missing resource raises LException; by default it yields nullptr.
    EXPECT_THROW(StResource(FourCC("none"), 1, true), LException);
    {
        StResource missing(FourCC("none"), 1);
        EXPECT_EQ(missing.Get(), nullptr);
    }
    try {
        StResource(FourCC("none"), 1, true, false);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resNotFound);
    }
    {
        StResource held(kFlag, kFlagID);
        EXPECT_NE(held.Get(), nullptr);
        // A held resource adds one live handle.
        EXPECT_EQ(LiveHandleCount(), mHandles + 1);
    }
    EXPECT_EQ(LiveHandleCount(), mHandles); // released, so the fixture's count holds
}

} // namespace
