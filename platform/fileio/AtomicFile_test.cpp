#include "fileio/AtomicFile.h"

#include "fileio/UnprivilegedChild.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

std::span<const std::byte> BytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/fileio-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
    }
    void TearDown() override {
        fs::permissions(mFolder, fs::perms::owner_all);
        fs::remove_all(mFolder);
    }

    std::string PathOf(const char* name) const { return (mFolder / name).string(); }
    std::ptrdiff_t EntryCount() const { return std::distance(fs::directory_iterator(mFolder), {}); }
    mode_t ModeOf(const char* name) const {
        struct stat info {};
        stat(PathOf(name).c_str(), &info);
        return info.st_mode & 07777;
    }

    fs::path mFolder;
};

TEST_F(AtomicFileTest, CreatesOnceAndNeverReplacesWhenAskedNotTo) {
    const AtomicWriteOptions create{.replace = false};
    EXPECT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("first"), create), 0);
    EXPECT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("second"), create), EEXIST);
    EXPECT_EQ(ReadFile(mFolder / "File"), "first");
    EXPECT_EQ(EntryCount(), 1); // no temporary left
}

TEST_F(AtomicFileTest, ReplacingKeepsTheOldModeUnlessAModeIsGiven) {
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("old"), {}), 0);
    chmod(PathOf("File").c_str(), 0640);
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf("new"), {}), 0);
    EXPECT_EQ(ReadFile(mFolder / "File"), "new");
    EXPECT_EQ(ModeOf("File"), 0640u);
    ASSERT_EQ(WriteFileAtomically(PathOf("File"), BytesOf(""), {.mode = 0604}), 0);
    EXPECT_EQ(ReadFile(mFolder / "File"), "");
    EXPECT_EQ(ModeOf("File"), 0604u);
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(AtomicFileTest, CreatesMissingFoldersOnlyWhenAsked) {
    const std::string path = PathOf("a/b/File");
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
        fs::permissions(mFolder, fs::perms::owner_write | fs::perms::owner_exec);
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

} // namespace
