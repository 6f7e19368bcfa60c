/*
 * Exercises the Resource Manager on real files in a fresh temporary folder per test. The tests
 * cover writing and reading back, creation and open failures, the search down the chain, who owns
 * a handle when, read-only files, and rewrites that fail. The ResourcesTest fixture records each
 * reference number it opens, so TearDown can close leftovers and then compare the live handle
 * count with the one taken at construction. Tests that must drop root or change process limits run
 * their bodies through RunChecks inside UnprivilegedChild. It reports the first failed check as a
 * string, which the parent expects to be empty.
 */
#include "platform/carbon/Resources.h"

#include "platform/carbon/ResourceFork.h"
#include "platform/carbon/testing/HandleCount.h"
#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/fileio/testing/UnprivilegedChild.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened reads as empty.
std::vector<UInt8> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates or truncates the file directly, bypassing the Resource Manager.
void WriteFile(const fs::path& path, const std::vector<UInt8>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Shows a failed lookup as "<null>" in a failure message rather than dereferencing it.
std::string Bytes(Handle h) {
    return h != nullptr ? std::string(*h, std::size_t(GetHandleSize(h))) : "<null>";
}

// Returns a new handle that stays the caller's until AddResource gives it to a map.
Handle HandleWith(const std::string& bytes) {
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// A fresh folder per case; every file a case opens is closed and no handle is left behind.
class ResourcesTest : public testing::Test {
protected:
    // Leftover files are closed first so that their map handles are freed before the count is
    // compared.
    void TearDown() override {
        for (const ResFileRefNum refNum : mOpened)
            CloseResFile(refNum);
        EXPECT_EQ(LiveHandleCount(), mStartCount);
    }

    std::string PathOf(const char* name) const { return (mFolder / name).string(); }

    // Only successful opens are recorded. Opening an already-open file returns the same number, so
    // it may be recorded twice. Close erases every copy, and a second close in TearDown only sets
    // resFNotFound.
    ResFileRefNum Open(const char* name, SInt8 permission) {
        const ResFileRefNum refNum = OpenResFile(PathOf(name).c_str(), permission);
        if (refNum != -1) mOpened.push_back(refNum);
        return refNum;
    }

    void Close(ResFileRefNum refNum) {
        CloseResFile(refNum);
        std::erase(mOpened, refNum);
    }

    // Creates the file holding the resources, each with the empty name.
    void MakeFile(const char* name,
                  const std::vector<std::tuple<ResType, ResIDType, std::string>>& resources) {
        std::vector<ResourceEntry> entries;
        for (const auto& [type, id, data] : resources) {
            entries.push_back({type, id, "", 0, {data.begin(), data.end()}});
        }
        // Assumes the entries fit the format, because the optional is dereferenced unchecked.
        WriteFile(mFolder / name, *SerializeResourceFork(entries));
    }

    // Runs body in a child, as nobody when root unless keepUser, and checks there what
    // TearDown checks. "" when every check passed, else which one failed.
    std::string RunChecks(const std::function<void()>& body, bool keepUser = false) {
        UnprivilegedChild::HandOver(mFolder);
        return UnprivilegedChild::Run(
            [&] {
                body();
                for (const ResFileRefNum refNum : mOpened)
                    CloseResFile(refNum);
                Check(LiveHandleCount() == mStartCount, "no handle left alive");
            },
            keepUser);
    }
    static void Check(bool condition, const char* name) {
        UnprivilegedChild::Check(condition, name);
    }

    // Declaration order matters: mFolder is initialized from mTemporaryFolder, and mStartCount is
    // taken before any test body allocates a handle.
    TemporaryFolder mTemporaryFolder{"carbon-resources"};
    const fs::path mFolder = mTemporaryFolder.Path();
    std::vector<ResFileRefNum> mOpened;
    long mStartCount = LiveHandleCount();
};

// Covers a named resource, one with a null name, and an empty resource with a negative ID. Closing
// the read-write file writes them, and the read-only reopen checks that each survived.
TEST_F(ResourcesTest, WritesAndReadsBackSeveralTypesIDsAndNames) {
    CreateResFile(PathOf("Prefs").c_str(), FourCC("DocT"), FourCC("pref"));
    ASSERT_EQ(ResError(), noErr);
    const ResFileRefNum file = Open("Prefs", fsRdWrPerm);
    ASSERT_NE(file, -1);
    EXPECT_EQ(CurResFile(), file);
    Str255 name;
    CopyCStringToPascal("Version", name);
    AddResource(HandleWith("1.0"), FourCC("TEXT"), 128, name);
    AddResource(HandleWith(std::string("\0\0\0\1", 4)), FourCC("RESS"), 1000, nullptr);
    AddResource(HandleWith(""), FourCC("RESS"), -1, name);
    EXPECT_EQ(ResError(), noErr);
    Close(file);
    ASSERT_EQ(ResError(), noErr);

    const ResFileRefNum reopened = Open("Prefs", fsRdPerm);
    ASSERT_NE(reopened, -1);
    EXPECT_EQ(Count1Resources(FourCC("RESS")), 2);
    EXPECT_EQ(Bytes(Get1Resource(FourCC("TEXT"), 128)), "1.0");
    EXPECT_EQ(Bytes(Get1Resource(FourCC("RESS"), 1000)), std::string("\0\0\0\1", 4));
    Handle empty = Get1Resource(FourCC("RESS"), -1);
    ResIDType id = 0;
    ResType type = 0;
    GetResInfo(empty, &id, &type, name);
    EXPECT_EQ(std::tie(id, type), std::make_tuple(ResIDType(-1), FourCC("RESS")));
    EXPECT_EQ(PascalStringView(name), "Version");
    EXPECT_EQ(Get1Resource(FourCC("RESS"), 1001), nullptr);
    // A miss in the current file sets resNotFound, not resFNotFound, which Search keeps for a
    // current file that is not open.
    EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(ResourcesTest, CreatesEmptyFileOnceAndReportsOpenFailures) {
    CreateResFile(PathOf("New").c_str(), 0, 0);
    EXPECT_EQ(ResError(), noErr);
    const std::vector<UInt8> created = ReadFile(mFolder / "New");
    // The second create must fail without touching the first file or leaving a temporary file
    // beside it.
    CreateResFile(PathOf("New").c_str(), 0, 0);
    EXPECT_EQ(ResError(), dupFNErr);
    EXPECT_EQ(ReadFile(mFolder / "New"), created);
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder), {}), 1); // no temporary left

    const ResFileRefNum file = Open("New", fsRdPerm);
    ASSERT_NE(file, -1);
    EXPECT_EQ(Count1Resources(FourCC("RESS")), 0);

    EXPECT_EQ(Open("Missing", fsRdPerm), -1);
    EXPECT_EQ(ResError(), fnfErr);
    // A damaged file is refused and never rewritten.
    std::vector<UInt8> damaged = created;
    damaged.pop_back();
    WriteFile(mFolder / "Damaged", damaged);
    // One byte short: the file is refused with mapReadErr even when opened for writing, and its
    // bytes stay as they were.
    EXPECT_EQ(Open("Damaged", fsRdWrPerm), -1);
    EXPECT_EQ(ResError(), mapReadErr);
    EXPECT_EQ(ReadFile(mFolder / "Damaged"), damaged);
    // A file larger than any fork is damaged too, refused before it is read; a fifo is no file.
    const auto huge = mFolder / "Huge";
    WriteFile(huge, created);
    // 1 GiB is beyond kMaxResourceForkSize, so the open fails on size alone and the file keeps its
    // length.
    fs::resize_file(huge, std::uintmax_t(1) << 30);
    EXPECT_EQ(Open("Huge", fsRdWrPerm), -1);
    EXPECT_EQ(ResError(), mapReadErr);
    EXPECT_EQ(fs::file_size(huge), std::uintmax_t(1) << 30);
    ASSERT_EQ(mkfifo(PathOf("Fifo").c_str(), 0600), 0);
    EXPECT_EQ(Open("Fifo", fsRdPerm), -1);
    EXPECT_EQ(ResError(), notAFileErr);
    // None of the failed opens changed the current file.
    EXPECT_EQ(CurResFile(), file);
}

TEST_F(ResourcesTest, Get1ResourceLooksInTheCurrentFileAloneGetResourceDownTheChain) {
    MakeFile("App", {{FourCC("STR#"), 128, "app"}, {FourCC("RESS"), 1000, "app"}});
    MakeFile("Prefs", {{FourCC("RESS"), 1000, "prefs"}, {FourCC("ONLY"), 1, "prefs"}});
    // App opens first and sits at the bottom; Prefs, on top, becomes current.
    const ResFileRefNum app = Open("App", fsRdPerm);
    const ResFileRefNum prefs = Open("Prefs", fsRdPerm);
    ASSERT_EQ(CurResFile(), prefs);

    // 'STR#' 128 is in App alone: Get1Resource misses in Prefs, and GetResource finds it below.
    // 'RESS' 1000 is in both, and the current file's copy wins.
    EXPECT_EQ(Get1Resource(FourCC("STR#"), 128), nullptr);
    EXPECT_EQ(Bytes(GetResource(FourCC("STR#"), 128)), "app");
    EXPECT_EQ(Bytes(Get1Resource(FourCC("RESS"), 1000)), "prefs");
    EXPECT_EQ(Bytes(GetResource(FourCC("RESS"), 1000)), "prefs");

    // Files above the current one are not searched.
    UseResFile(app);
    EXPECT_EQ(GetResource(FourCC("ONLY"), 1), nullptr);
    EXPECT_EQ(Bytes(GetResource(FourCC("RESS"), 1000)), "app");

    // Closing the current top file hands over to the file below it.
    UseResFile(prefs);
    // With Prefs both current and on top, closing it makes App current. The closed reference
    // number is then refused and leaves the current file alone.
    Close(prefs);
    EXPECT_EQ(CurResFile(), app);
    UseResFile(prefs);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(CurResFile(), app);
}

TEST_F(ResourcesTest, HandlesBelongToTheMapUntilRemoved) {
    MakeFile("Prefs", {{FourCC("RESS"), 1000, "old!"}, {FourCC("RELS"), 1001, "keep"}});
    const ResFileRefNum file = Open("Prefs", fsWrPerm);
    ASSERT_NE(file, -1);

    // Released resources are read again; the same handle while loaded.
    Handle kept = Get1Resource(FourCC("RELS"), 1001);
    // While the resource is loaded, a lookup returns the very same handle, not a new copy.
    EXPECT_EQ(Get1Resource(FourCC("RELS"), 1001), kept);
    ReleaseResource(kept);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Bytes(Get1Resource(FourCC("RELS"), 1001)), "keep");

    // The replacement of a flag resource: remove and free the old, add the new.
    Handle old = Get1Resource(FourCC("RESS"), 1000);
    Handle duplicate = HandleWith("dup!");
    AddResource(duplicate, FourCC("RESS"), 1000, nullptr);
    EXPECT_EQ(ResError(), addResFailed); // one resource per type and ID; still the caller's
    DisposeHandle(duplicate);
    RemoveResource(old);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(GetHandleSize(old), 4); // still alive: now the caller's
    DisposeHandle(old);
    AddResource(HandleWith("new!"), FourCC("RESS"), 1000, nullptr);
    WriteResource(Get1Resource(FourCC("RESS"), 1000));
    EXPECT_EQ(ResError(), noErr);

    // A changed resource is written with its new content and is not released before.
    Handle changed = Get1Resource(FourCC("RELS"), 1001);
    // Edited through the master pointer. Once the resource is marked changed, releasing it is
    // refused with resAttrErr so the edit cannot be lost.
    std::memcpy(*changed, "KEEP", 4);
    ChangedResource(changed);
    ReleaseResource(changed);
    EXPECT_EQ(ResError(), resAttrErr);
    UpdateResFile(file);
    EXPECT_EQ(ResError(), noErr);
    Close(file);

    const ResFileRefNum reopened = Open("Prefs", fsRdPerm);
    // One 'RESS': the duplicate was never added, and the old 1000 was replaced rather than kept.
    EXPECT_EQ(Count1Resources(FourCC("RESS")), 1);
    EXPECT_EQ(Bytes(Get1Resource(FourCC("RESS"), 1000)), "new!");
    EXPECT_EQ(Bytes(Get1Resource(FourCC("RELS"), 1001)), "KEEP");

    // Handles that are no resources are refused.
    Handle loose = NewHandle(1);
    RemoveResource(loose);
    EXPECT_EQ(ResError(), rmvResFailed);
    GetResInfo(loose, nullptr, nullptr, nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // A handle another map owns is refused, even under a free ID.
    AddResource(Get1Resource(FourCC("RESS"), 1000), FourCC("RESS"), 2000, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    DisposeHandle(loose);
    Close(reopened);
}

TEST_F(ResourcesTest, ReadOnlyFileIsNeverWritten) {
    MakeFile("Prefs", {{FourCC("RESS"), 1000, "old!"}});
    const std::vector<UInt8> before = ReadFile(mFolder / "Prefs");
    const ResFileRefNum file = Open("Prefs", fsRdPerm);
    // The added handle lives in the map and is freed by Close, so TearDown's count still matches.
    AddResource(HandleWith("new!"), FourCC("RELS"), 1001, nullptr);
    UpdateResFile(file);
    EXPECT_EQ(ResError(), wrPermErr);
    // A second, writing open of the same file would lose one map's changes.
    EXPECT_EQ(Open("Prefs", fsWrPerm), -1);
    EXPECT_EQ(ResError(), opWrErr);
    // A reading open of the same file returns the first open's number; both copies in mOpened go
    // with Close.
    EXPECT_EQ(Open("Prefs", fsRdPerm), file);
    Close(file);
    EXPECT_EQ(ReadFile(mFolder / "Prefs"), before);
}

TEST_F(ResourcesTest, FileThatMayNotBeWrittenIsNotOpenedForWriting) {
    if (!UnprivilegedChild::Possible())
        GTEST_SKIP() << "permissions do not bind root, and it cannot become nobody";
    const std::string failure = RunChecks([&] {
        MakeFile("Prefs", {{FourCC("RESS"), 1000, "old!"}});
        // Read-only for its owner: both writing permissions fail with permErr, while a plain
        // reading open still works.
        fs::permissions(mFolder / "Prefs", fs::perms::owner_read);
        for (const SInt8 permission : {fsWrPerm, fsRdWrPerm}) {
            Check(Open("Prefs", permission) == -1, "a writing open is refused");
            Check(ResError() == permErr, "the writing open fails with permErr");
        }
        Check(Open("Prefs", fsRdPerm) != -1, "a reading open succeeds");
    });
    EXPECT_EQ(failure, "");
}

// Ways to make the rewrite fail while the file is open for writing, and to undo them.
struct WriteFailure {
    const char* name;
    // Marks failures that root would bypass; it decides the skip and makes RunChecks drop to
    // nobody.
    bool needsNonRoot;
    // make runs just before UpdateResFile, and undo right after it, before the checks.
    void (*make)(const fs::path& folder);
    void (*undo)(const fs::path& folder);
};

void PrintTo(const WriteFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailedRewriteTest : public ResourcesTest, public testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedRewriteTest, LeavesTheOldFileIntact) {
    if (GetParam().needsNonRoot && !UnprivilegedChild::Possible()) {
        GTEST_SKIP() << "permissions do not bind root, and it cannot become nobody";
    }
    // In a child also when root may stay, so that what make does to the process stays there.
    const std::string failure = RunChecks(
        [&] {
            MakeFile("Prefs", {{FourCC("RESS"), 1000, "old!"}});
            const std::vector<UInt8> before = ReadFile(mFolder / "Prefs");
            const ResFileRefNum file = Open("Prefs", fsRdWrPerm);
            Check(file != -1, "the file opens for writing");
            // 100,000 bytes make the rewrite far larger than the 4096-byte file size limit of
            // FullDisk.
            AddResource(HandleWith(std::string(100'000, 'x')), FourCC("BIG "), 1, nullptr);

            GetParam().make(mFolder);
            UpdateResFile(file);
            // Read before undo, so the checked result is UpdateResFile's. Undo must come before
            // Close so the pending changes can be written.
            const OSErr error = ResError();
            GetParam().undo(mFolder);
            Check(error != noErr, "the rewrite fails");
            Check(ReadFile(mFolder / "Prefs") == before, "the old file is intact");
            Check(std::distance(fs::directory_iterator(mFolder), {}) == 1, "no temporary left");

            // The changes are still pending and reach the file once writing works again.
            Close(file);
            Check(ResError() == noErr, "closing writes the pending changes");
            // Recorded in mOpened, so RunChecks closes this reopen after the body.
            Open("Prefs", fsRdPerm);
            Check(GetHandleSize(Get1Resource(FourCC("BIG "), 1)) == 100'000,
                  "the changes reached the file");
        },
        !GetParam().needsNonRoot);
    EXPECT_EQ(failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedRewriteTest,
    testing::Values(WriteFailure{"ReadOnlyFolder", true,
                                 [](const fs::path& folder) {
                                     // Without write permission on the folder, no entry can be
                                     // created or renamed in it, while Prefs itself stays
                                     // writable.
                                     fs::permissions(folder,
                                                     fs::perms::owner_read | fs::perms::owner_exec);
                                 },
                                 [](const fs::path& folder) {
                                     fs::permissions(folder, fs::perms::owner_all);
                                 }},
                    // A file size limit fails the write as a full disk would, also for root.
                    WriteFailure{"FullDisk", false,
                                 [](const fs::path&) {
                                     // Ignoring SIGXFSZ makes a write past the limit fail with
                                     // EFBIG instead of ending the process. The soft limit is 4096
                                     // bytes and the hard one stays unlimited, so undo can raise
                                     // it again.
                                     std::signal(SIGXFSZ, SIG_IGN);
                                     const rlimit limit{4096, RLIM_INFINITY};
                                     setrlimit(RLIMIT_FSIZE, &limit);
                                 },
                                 [](const fs::path&) {
                                     const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
                                     setrlimit(RLIMIT_FSIZE, &limit);
                                 }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ResourcesTest, GetIndStringReadsStringLists) {
    // Each length byte is a separate literal, because a following hex digit, as in "2005" or
    // "cut", would otherwise join the \x escape. List 129 holds three items; list 130 claims an
    // item of 9 bytes but has only 3.
    MakeFile("App", {{FourCC("STR#"), 129,
                      std::string("\0\3\x04"
                                  "2005\x01"
                                  "3\x01"
                                  "7",
                                  12)},
                     {FourCC("STR#"), 130,
                      std::string("\0\2\x09"
                                  "cut",
                                  6)}});
    Open("App", fsRdPerm);
    const struct {
        ResIDType list;
        SInt16 index;
        const char* item;
    } rows[] = {{129, 1, "2005"}, {129, 3, "7"}, {129, 4, ""},
                {129, 0, ""},     {130, 1, ""},  {131, 1, ""}};
    // Rows beyond the count (4), index 0, the truncated item in list 130 and the missing list 131
    // all read as empty.
    for (const auto& row : rows) {
        Str255 item;
        GetIndString(item, row.list, row.index);
        EXPECT_EQ(PascalStringView(item), row.item) << row.list << "," << row.index;
    }
}

} // namespace
