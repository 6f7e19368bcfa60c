/*
 * Tests ReadFileBounded through a table of paths and options checked for errno and contents, then
 * covers a sparse gigabyte file refused before memory is taken, the stat it hands back, and the
 * forWriting refusal. The last case runs in an UnprivilegedChild because root passes permission
 * checks.
 */
#include "platform/fileio/BoundedFile.h"

#include "platform/fileio/testing/PeakMemory.h"
#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/fileio/testing/UnprivilegedChild.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class BoundedFileTest : public testing::Test {
protected:
    std::string Make(const char* name, const std::string& bytes) const {
        const std::string path = (mFolder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Text(const std::vector<std::uint8_t>& contents) {
        return {contents.begin(), contents.end()};
    }

    TemporaryFolder mTemporaryFolder{"fileio-bounded"};
    const fs::path mFolder = mTemporaryFolder.Path();
};

TEST_F(BoundedFileTest, ReadsRegularFilesAndRefusesEverythingElseWithoutBlocking) {
    const std::string file = Make("file", "contents");
    const std::string empty = Make("empty", "");
    const std::string fifo = (mFolder / "fifo").string();
    // The fifo has no writer. The O_NONBLOCK open returns at once, and fstat refuses the fifo with
    // EINVAL before any read.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (mFolder / "link").string();
    fs::create_symlink(file, link);
    // Each row gives a path, options, the expected errno and the expected contents, which are
    // empty for every failure.
    const struct {
        const char* name;
        std::string path;
        BoundedReadOptions options;
        int error;
        std::string contents;
    } rows[] = {
        {"regular file", file, {.maxSize = 100}, 0, "contents"},
        {"exactly the limit", file, {.maxSize = 8}, 0, "contents"},
        {"one byte over the limit", file, {.maxSize = 7}, EFBIG, ""},
        {"empty file", empty, {.maxSize = 0}, 0, ""},
        {"missing file", (mFolder / "none").string(), {.maxSize = 100}, ENOENT, ""},
        {"folder", mFolder.string(), {.maxSize = 100}, EISDIR, ""},
        {"fifo without a writer", fifo, {.maxSize = 100}, EINVAL, ""},
        {"fifo opened for writing", fifo, {.maxSize = 100, .forWriting = true}, EINVAL, ""},
        {"link followed", link, {.maxSize = 100}, 0, "contents"},
        {"link refused", link, {.maxSize = 100, .followLinks = false}, ELOOP, ""},
        // Its size says 0 but it has contents: read to the end, bounded all the same.
        {"file larger than its size", "/proc/self/maps", {.maxSize = 10}, EFBIG, ""},
    };
    // For /proc/self/maps, fstat reports size 0, so the buffer starts at 1 byte and grows to 2, 4,
    // 8, then min(11, 16) = 11. Filling those 11 bytes passes maxSize 10 and gives EFBIG.
    for (const auto& row : rows) {
        // Contents start non-empty, so every row, failures included, shows that contents is
        // cleared.
        std::vector<std::uint8_t> contents{'x'};
        EXPECT_EQ(ReadFileBounded(row.path, row.options, contents), row.error) << row.name;
        EXPECT_EQ(Text(contents), row.contents) << row.name;
    }
}

TEST_F(BoundedFileTest, AHugeSparseFileIsRefusedBeforeAnyMemoryIsTaken) {
    const std::string path = Make("huge", "");
    // The file has a size of 1 GiB and no data written, far over the 64 MiB limit.
    ASSERT_EQ(truncate(path.c_str(), 1LL << 30), 0);
    const long before = PeakMemoryKilobytes();
    std::vector<std::uint8_t> contents;
    EXPECT_EQ(ReadFileBounded(path, {.maxSize = 64 << 20}, contents), EFBIG);
    // Zero capacity shows the fstat size check refused the file before any buffer was allocated.
    EXPECT_EQ(contents.capacity(), 0u);
    EXPECT_LT(PeakMemoryKilobytes() - before, 16 << 10); // far from the gigabyte
}

TEST_F(BoundedFileTest, InfoDescribesTheFileRead) {
    const std::string path = Make("file", "12345");
    std::vector<std::uint8_t> contents;
    struct stat info {};
    // A maxSize equal to the file's size is allowed.
    ASSERT_EQ(ReadFileBounded(path, {.maxSize = 5}, contents, &info), 0);
    struct stat now {};
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_EQ(info.st_ino, now.st_ino);
    EXPECT_EQ(info.st_size, 5);
}

TEST_F(BoundedFileTest, ForWritingRefusesAFileThatMayOnlyBeRead) {
    if (!UnprivilegedChild::Possible())
        GTEST_SKIP() << "permissions do not bind root, and it cannot become nobody";
    const std::string path = Make("file", "x");
    // The file is read-only for everyone, so only root could open it for writing.
    chmod(path.c_str(), 0444);
    UnprivilegedChild::HandOver(mFolder);
    const std::string failure = UnprivilegedChild::Run([&] {
        std::vector<std::uint8_t> contents;
        UnprivilegedChild::Check(ReadFileBounded(path, {.maxSize = 1}, contents) == 0, "read");
        UnprivilegedChild::Check(
            ReadFileBounded(path, {.maxSize = 1, .forWriting = true}, contents) == EACCES,
            "for writing");
    });
    EXPECT_EQ(failure, "");
}

} // namespace
