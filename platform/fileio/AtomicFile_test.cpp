/*
 * Tests WriteFileAtomically, each test in a fresh folder, for these cases: creating versus
 * replacing, modes, missing folders, the returned stat, symbolic links, folder flushes, failures
 * that must leave the old file alone, and the sweep of files left by killed writers. Permission
 * cases run in an UnprivilegedChild because permissions do not bind root. Most tests end by
 * counting entries, since a leftover temporary shows up only as an extra entry.
 */
#include "platform/fileio/AtomicFile.h"

#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/fileio/testing/UnprivilegedChild.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

// The span points into text, so it is valid only while that string lives; each call here uses it
// within one full expression.
std::span<const std::byte> BytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// A missing file reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AtomicFileTest : public testing::Test {
protected:
    std::string PathOf(const char* name) const { return (mFolder / name).string(); }
    // Dot files are counted too, so any temporary left behind raises the count.
    std::ptrdiff_t EntryCount() const { return std::distance(fs::directory_iterator(mFolder), {}); }
    mode_t ModeOf(const char* name) const {
        struct stat info {};
        // A failing stat leaves info zeroed, so a missing file reads as mode 0.
        stat(PathOf(name).c_str(), &info);
        return info.st_mode & 07777;
    }

    // This is declared before mFolder, so the folder exists before its path is taken.
    TemporaryFolder mTemporaryFolder{"fileio-atomic"};
    const fs::path mFolder = mTemporaryFolder.Path();
};

TEST_F(AtomicFileTest, CreatesOnceAndNeverReplacesWhenAskedNotTo) {
    const AtomicWriteOptions create{.replace = false};
    EXPECT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("first"), create), 0);
    // This write fails at link, after its temporary was written. The entry count checks that the
    // temporary was removed.
    EXPECT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("second"), create), EEXIST);
    EXPECT_EQ(ReadFile(mFolder / "File"), "first");
    EXPECT_EQ(EntryCount(), 1); // no temporary left
}

TEST_F(AtomicFileTest, ReplacingKeepsTheOldModeUnlessAModeIsGiven) {
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("old"), {}), 0);
    // The mode is changed outside the writer, so the next write must copy it from the file it
    // replaces.
    chmod(PathOf("File").c_str(), 0640);
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("new"), {}), 0);
    EXPECT_EQ(ReadFile(mFolder / "File"), "new");
    EXPECT_EQ(ModeOf("File"), 0640u);
    // An explicit mode is applied with fchmod after the open, so the umask does not trim it. Empty
    // bytes still make an empty file.
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf(""), {.mode = 0604}), 0);
    EXPECT_EQ(ReadFile(mFolder / "File"), "");
    EXPECT_EQ(ModeOf("File"), 0604u);
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(AtomicFileTest, CreatesMissingFoldersOnlyWhenAsked) {
    const std::string path = PathOf("a/b/File");
    // Without createFolders, the temporary cannot be opened in the missing folder, and open's
    // ENOENT is returned.
    EXPECT_EQ(WriteFileAtomically(path, BytesOf("x"), {}), ENOENT);
    EXPECT_FALSE(fs::exists(mFolder / "a"));
    EXPECT_EQ(WriteFileAtomically(path, BytesOf("x"), {.createFolders = true}), 0);
    EXPECT_EQ(ReadFile(path), "x");
}

TEST_F(AtomicFileTest, WrittenDescribesTheFileNowInPlace) {
    struct stat written {};
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("12345"), {}, &written), 0);
    struct stat now {};
    ASSERT_EQ(stat(PathOf("File").c_str(), &now), 0);
    // The stat was taken on the temporary before the move, and it matches because rename keeps the
    // inode and nothing writes after the fstat.
    EXPECT_EQ(written.st_dev, now.st_dev);
    EXPECT_EQ(written.st_ino, now.st_ino);
    EXPECT_EQ(written.st_size, 5);
    EXPECT_EQ(written.st_mtim.tv_sec, now.st_mtim.tv_sec);
    EXPECT_EQ(written.st_mtim.tv_nsec, now.st_mtim.tv_nsec);
}

TEST_F(AtomicFileTest, ReadOnlyFolderFailsAndLeavesTheOldFileAndNoTemporary) {
    if (!UnprivilegedChild::Possible())
        GTEST_SKIP() << "permissions do not bind root, and it cannot become nobody";
    UnprivilegedChild::HandOver(mFolder);
    const std::string path = PathOf("File");
    const std::string failure = UnprivilegedChild::Run([&] {
        UnprivilegedChild::Check(WriteFileAtomically(path, BytesOf("old"), {}) == 0, "first write");
        // With read and search but no write, creating the temporary fails with EACCES before the
        // old file is touched.
        fs::permissions(mFolder, fs::perms::owner_read | fs::perms::owner_exec);
        UnprivilegedChild::Check(WriteFileAtomically(path, BytesOf("new"), {}) == EACCES,
                                 "write into a read-only folder fails with EACCES");
        fs::permissions(mFolder, fs::perms::owner_all);
        UnprivilegedChild::Check(ReadFile(path) == "old", "old file intact");
        UnprivilegedChild::Check(EntryCount() == 1, "no temporary left");
    });
    EXPECT_EQ(failure, "");
}

TEST_F(AtomicFileTest, FileSizeLimitFailsAndLeavesTheOldFileAndNoTemporary) {
    const std::string path = PathOf("File");
    ASSERT_EQ(WriteFileAtomically(path, BytesOf("old"), {}), 0);
    // In a child, so that the limit stays there; it binds root too.
    const std::string failure = UnprivilegedChild::Run(
        [&] {
            // Ignoring SIGXFSZ makes the write past the limit return EFBIG instead of killing the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
            const std::string big(100'000, 'x');
            UnprivilegedChild::Check(WriteFileAtomically(path, BytesOf(big), {}) == EFBIG,
                                     "write past the limit fails with EFBIG");
        },
        true);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(EntryCount(), 1); // no temporary left
}

TEST_F(AtomicFileTest, AFolderThatCannotBeFlushedFailsOnlyWhenTheFlushIsRequired) {
    if (!UnprivilegedChild::Possible())
        GTEST_SKIP() << "permissions do not bind root, and it cannot become nobody";
    UnprivilegedChild::HandOver(mFolder);
    const std::string path = PathOf("File");
    // Write and search but no read: the file can be moved in, the folder not opened to flush.
    const std::string failure = UnprivilegedChild::Run([&] {
        // Without read permission, the stale-file sweep's opendir also fails, which the writer
        // passes over without error.
        fs::permissions(mFolder, fs::perms::owner_write | fs::perms::owner_exec);
        // SyncFolder cannot open the folder, and a folder flush is required by default.
        UnprivilegedChild::Check(WriteFileAtomically(path, BytesOf("one"), {}) == EACCES,
                                 "required flush fails");
        UnprivilegedChild::Check(ReadFile(path) == "one", "new file in place all the same");
        UnprivilegedChild::Check(
            WriteFileAtomically(path, BytesOf("two"), {.requireFolderFlush = false}) == 0,
            "optional flush does not fail");
        UnprivilegedChild::Check(ReadFile(path) == "two", "second file in place");
    });
    EXPECT_EQ(failure, "");
}

TEST_F(AtomicFileTest, FollowingLinksReplacesTheFileTheyLeadToAndKeepsThem) {
    fs::create_directory(mFolder / "real");
    ASSERT_EQ(WriteFileAtomically(PathOf("real/File"), BytesOf("old"), {}), 0);
    // Relative targets resolve against mFolder, where the links live: LinkToLink leads to Link,
    // and Link leads to real/File.
    fs::create_symlink("real/File", mFolder / "Link");
    fs::create_symlink("Link", mFolder / "LinkToLink");
    fs::create_symlink("real/Missing", mFolder / "Dangling");
    const AtomicWriteOptions through{.followLinks = true};

    // The temporary is made in real, beside the resolved file, not beside the link.
    ASSERT_EQ(WriteFileAtomically(PathOf("LinkToLink"), BytesOf("new"), through), 0);
    EXPECT_TRUE(fs::is_symlink(mFolder / "LinkToLink"));
    EXPECT_TRUE(fs::is_symlink(mFolder / "Link"));
    EXPECT_EQ(ReadFile(mFolder / "real/File"), "new");
    // The dangling link resolves to the missing file it names, which is then created.
    ASSERT_EQ(WriteFileAtomically(PathOf("Dangling"), BytesOf("made"), through), 0);
    EXPECT_TRUE(fs::is_symlink(mFolder / "Dangling"));
    EXPECT_EQ(ReadFile(mFolder / "real/Missing"), "made");
    // A link to itself uses up the 40 hops and gives ELOOP.
    fs::create_symlink("Loop", mFolder / "Loop");
    EXPECT_EQ(WriteFileAtomically(PathOf("Loop"), BytesOf("x"), through), ELOOP);

    // Without, the link itself is replaced.
    ASSERT_EQ(WriteFileAtomically(PathOf("Link"), BytesOf("own"), {}), 0);
    EXPECT_FALSE(fs::is_symlink(mFolder / "Link"));
    EXPECT_EQ(ReadFile(mFolder / "real/File"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder / "real"), {}), 2); // no temporary
}

TEST_F(AtomicFileTest, TheNextWriteRemovesWhatAWriterKilledWhileWritingLeft) {
    const std::string path = PathOf("File");
    ASSERT_EQ(WriteFileAtomically(path, BytesOf("old"), {}), 0);
    // The file size limit kills the writer in the middle of its write, as SIGKILL would.
    const std::string failure = UnprivilegedChild::Run(
        [&] {
            // The soft and hard limits are both 4096, and SIGXFSZ keeps its default action, so the
            // write kills the child and leaves a partial temporary on disk.
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            // A core limit of 0 keeps the killed child from leaving a core file.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            WriteFileAtomically(path, BytesOf(std::string(100'000, 'x')), {});
        },
        true);
    ASSERT_EQ(failure, "child killed by signal " + std::to_string(SIGXFSZ));
    ASSERT_EQ(EntryCount(), 2) << "the killed writer left its temporary file";

    // What is not ours stays: a live writer's, another file's, not a temporary's name.
    const std::string live = PathOf(".File.1.0.tmp"); // init never ends
    const std::string other = PathOf(".Other.999999999.0.tmp");
    // The counter part is not a number, so the name does not parse as a temporary.
    const std::string unlike = PathOf(".File.999999999.x.tmp");
    for (const std::string& kept : {live, other, unlike})
        std::ofstream(kept) << "kept";
    ASSERT_EQ(WriteFileAtomically(path, BytesOf("new"), {}), 0);
    EXPECT_EQ(ReadFile(path), "new");
    for (const std::string& kept : {live, other, unlike})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    // These are File and the three kept files; only the killed writer's temporary was removed.
    EXPECT_EQ(EntryCount(), 4);
}

TEST_F(AtomicFileTest, AnotherUsersTemporaryIsNeverRemoved) {
    // Only root can make a file that another user owns.
    if (::geteuid() != 0 || !UnprivilegedChild::Possible())
        GTEST_SKIP() << "needs root, to write as another user";
    const std::string theirs = PathOf(".File.999999999.0.tmp");
    std::ofstream(theirs) << "theirs";
    UnprivilegedChild::HandOver(mFolder);
    ASSERT_EQ(::chown(mFolder.c_str(), 0, 0), 0); // the folder stays root's, the file nobody's
    // The name parses as a temporary of this target, so the owner check is what must keep it.
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("mine"), {}), 0);
    EXPECT_TRUE(fs::exists(theirs));
}

} // namespace
