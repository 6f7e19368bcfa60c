/*
 * Runs the preferences-file read and write against a preferences root set up for each test,
 * checking the resulting flags and the resources the file holds. Each test starts with all ten
 * flags at 1 and ends by checking that no handle made during the test is still live. The rows of
 * kReadRows share one test body, calling SetUp by hand between rows. Two tests cover files that
 * must not change: a file that is not a resource file, and a read-only one, which is opened in an
 * unprivileged child so that the permission really applies.
 */
#include "app/DisplayFlagsFile.h"

#include "app/testing/PreferencesFileTestSupport.h"
#include "platform/carbon/MacMemory.h"
#include "platform/carbon/testing/HandleCount.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"
#include "platform/fileio/testing/UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace preftest;
namespace fs = std::filesystem;

class DisplayFlagsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFlags(AppliedFlags(), {1, 1, 1, 1, 1});
        SetFlags(PendingFlags(), {1, 1, 1, 1, 1});
    }
    // mHandles is taken when the fixture is built, before any test code runs, so a handle made and
    // not disposed of shows up as a difference.
    void TearDown() override { EXPECT_EQ(LiveHandleCount(), mHandles) << "a handle was left"; }

    PreferencesTestRoot mRoot;
    long mHandles = LiveHandleCount();
};

TEST_F(DisplayFlagsFileTest, FirstRunCreatesAnEmptyFileAndFolderThenWriteFillsIt) {
    // The folder does not exist yet, so the read itself must create the folder and the empty file.
    ASSERT_FALSE(fs::exists(PreferencesFilePath().parent_path()));
    ReadDisplayFlagsFile();
    EXPECT_EQ(ReadResources()->size(), 0u);
    EXPECT_EQ(Values(AppliedFlags()), (std::vector<SInt32>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Values(PendingFlags()), (std::vector<SInt32>{1, 1, 1, 1, 1}));

    WriteDisplayFlagsFile();
    EXPECT_EQ(StoredFlags(), Stored({1, 1, 1, 1, 1}));
}

struct ReadRow {
    const char* rule;
    std::vector<ResourceEntry> file;
    std::vector<SInt32> flags; // applied and pending alike
};

// In the wrong-size row, RESS and RELS come before the 2-byte REFR and are read as 0. RECD and
// RETB come after it and stay 1, although they are stored as 0.
const ReadRow kReadRows[] = {
    {"a missing resource keeps the item's flags", {Flag("RELS", 1001, 0)}, {1, 0, 1, 1, 1}},
    {"a resource of the wrong size stops the reading",
     {Flag("RESS", 1000, 0),
      Flag("RELS", 1001, 0),
      {FourCC("REFR"), 1002, "", 0, {0, 0}},
      Flag("RECD", 1003, 0),
      Flag("RETB", 1004, 0)},
     {0, 0, 1, 1, 1}},
    {"any value is taken as it stands", {Flag("REFR", 1002, 2)}, {1, 1, 2, 1, 1}},
    {"the bytes are big-endian",
     {{FourCC("RECD"), 1003, "", 0, {1, 0, 0, 0}}},
     {1, 1, 1, 16777216, 1}},
    {"other IDs and types are not read",
     {Flag("RESS", 1005, 0), Flag("TEXT", 1000, 0)},
     {1, 1, 1, 1, 1}},
};

TEST_F(DisplayFlagsFileTest, ReadsTheStoredFlags) {
    for (const ReadRow& row : kReadRows) {
        // The loop runs inside one test, so SetUp is called again to reset every flag to 1 before
        // each row.
        SetUp();
        WriteResources(row.file);
        ReadDisplayFlagsFile();
        EXPECT_EQ(Values(AppliedFlags()), row.flags) << row.rule;
        EXPECT_EQ(Values(PendingFlags()), row.flags) << row.rule;
    }
}

TEST_F(DisplayFlagsFileTest, WriteReplacesTheFiveResourcesAndLeavesTheOthers) {
    const ResourceEntry foreignID = Flag("RESS", 1005, 7);
    const ResourceEntry foreignType = {FourCC("TEXT"), 1000, "", 0, {'h', 'i'}};
    // RESS 1000 holds 8 bytes here; the write must replace it with a 4-byte resource.
    WriteResources({{FourCC("RESS"), 1000, "", 0, {0, 0, 0, 0, 0, 0, 0, 1}},
                    foreignID,
                    foreignType,
                    Flag("RETB", 1004, 1)});
    // The values 2 and 0 next to 1 check that the write stores each value as it is.
    SetFlags(AppliedFlags(), {0, 1, 2, 1, 0});
    SetFlags(PendingFlags(), {1, 1, 1, 1, 1}); // never stored

    WriteDisplayFlagsFile();
    // A second write must replace the resources, not add copies of them.
    WriteDisplayFlagsFile();

    const std::vector<ResourceEntry> entries = *ReadResources();
    // Seven entries: the five item resources plus the foreign ID and the foreign type.
    EXPECT_EQ(entries.size(), 7u);
    EXPECT_EQ(StoredFlags(), Stored({0, 1, 2, 1, 0}));
    for (const ResourceEntry& kept : {foreignID, foreignType}) {
        EXPECT_TRUE(std::ranges::any_of(entries,
                                        [&](const ResourceEntry& entry) {
                                            return entry.type == kept.type && entry.id == kept.id &&
                                                   entry.data == kept.data;
                                        }))
            << FourCCToString(kept.type) << " " << kept.id;
    }

    // What was written is what the next start reads.
    SetFlags(AppliedFlags(), {1, 1, 1, 1, 1});
    // The applied flags were reset to 1 just before, so the values can only come from the file.
    ReadDisplayFlagsFile();
    EXPECT_EQ(Values(AppliedFlags()), (std::vector<SInt32>{0, 1, 2, 1, 0}));
}

TEST_F(DisplayFlagsFileTest, FileThatIsNotAResourceFileIsNeitherReadNorReplaced) {
    // After this file is written, neither the read nor the write may change a byte of it.
    WriteFileBytes("not a resource file");
    ReadDisplayFlagsFile();
    SetFlags(AppliedFlags(), {0, 0, 0, 0, 0});
    WriteDisplayFlagsFile();
    EXPECT_EQ(FileBytes(), "not a resource file");
}

TEST_F(DisplayFlagsFileTest, ReadOnlyFileIsReadButNeverWritten) {
    // The test is skipped when the child cannot drop its privileges, since root ignores the file's
    // permission bits.
    if (!UnprivilegedChild::Possible())
        GTEST_SKIP() << "permissions do not bind root, and it cannot become nobody";
    WriteResources({Flag("RELS", 1001, 0)});
    const std::string before = FileBytes();
    UnprivilegedChild::HandOver(mRoot.Root());
    const std::string failure = UnprivilegedChild::Run([] {
        // Inside the child the file becomes owner-read-only. The read still works, and the write
        // can neither change the file nor let its failure out.
        fs::permissions(PreferencesFilePath(), fs::perms::owner_read);
        ReadDisplayFlagsFile();
        UnprivilegedChild::Check(Point_LinkSpeed == 0 && Self_Point_LinkSpeed == 0,
                                 "the stored flag is read");
        // An applied flag is changed before the failed write to show that the value in memory is
        // not rolled back.
        Point_SignalStrength = 0;
        WriteDisplayFlagsFile();
        UnprivilegedChild::Check(Point_SignalStrength == 0, "the flags keep their new values");
    });
    EXPECT_EQ(failure, "");
    // The file's bytes still match those from before the child ran.
    EXPECT_EQ(FileBytes(), before);
}

} // namespace
