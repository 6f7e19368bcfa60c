/*
 * Tests reading and writing of domains under a temporary preferences root through the public
 * calls, checking what reaches the file either as bytes or as libplist parses it.
 * CFPreferencesTest wraps the calls for one any-user, any-host domain. After
 * CFPreferencesFlushCaches, several tests compare the live object count with the count at start to
 * catch objects left alive. Binary files holding values that XML cannot carry are built object by
 * object with BinaryPropertyList.
 */
#include "platform/corefoundation/CFPreferences.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBoolean.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPreferencesLocation.h"
#include "platform/corefoundation/CFPreferencesOperation.h"
#include "platform/corefoundation/testing/BinaryPropertyList.h"
#include "platform/corefoundation/testing/CFObjectCount.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"
#include "platform/fileio/testing/PeakMemory.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {
// Wraps body in an XML plist header and a top dict, so each test writes only its keys.
std::string Plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + body +
           "</dict>\n</plist>\n";
}

class CFPreferencesTest : public testing::Test {
protected:
    CFStringRef App() const { return CFSTR("example"); }
    // The file for App() in the any-user, any-host domain under the test root.
    std::filesystem::path File() const { return mRoot.Root() / "AnyUser" / "example.plist"; }
    CFPropertyListRef Copy(const char* key) const {
        return CFPreferencesCopyValue(CFStringMakeConstantString(key), App(), kCFPreferencesAnyUser,
                                      kCFPreferencesAnyHost);
    }
    void Set(const char* key, CFPropertyListRef value) const {
        CFPreferencesSetValue(CFStringMakeConstantString(key), value, App(), kCFPreferencesAnyUser,
                              kCFPreferencesAnyHost);
    }
    bool Synchronize() const {
        return CFPreferencesSynchronize(App(), kCFPreferencesAnyUser, kCFPreferencesAnyHost);
    }
    // True when the file holds key with the value (a boolean).
    bool Holds(const char* key, CFBooleanRef value) const {
        // Booleans come back as the shared kCFBooleanTrue or kCFBooleanFalse, which
        // NodeReader::Read returns directly, so pointer identity is the comparison.
        CFPropertyListRef got = Copy(key);
        CFRelease(got);
        return got == value;
    }

    PreferencesTestRoot mRoot;
    // Taken when the fixture is built, before the test body makes any objects.
    CFIndex mLiveAtStart = CFLiveObjectCount();
};

struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeFree>;

Node Parse(const std::string& bytes) {
    plist_t root = nullptr;
    // A failed parse leaves root null, so the returned Node is empty.
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    return Node(root);
}

// Equal by libplist, strings with their whole length.
bool SameValue(plist_t left, plist_t right) {
    // A key missing on either side counts as unequal.
    if (left == nullptr || right == nullptr) return false;
    // Strings are compared with their stored lengths, so a NUL inside, or a difference after it,
    // is not hidden.
    if (plist_get_node_type(left) == PLIST_STRING && plist_get_node_type(right) == PLIST_STRING) {
        std::uint64_t leftLength = 0;
        std::uint64_t rightLength = 0;
        const char* leftText = plist_get_string_ptr(left, &leftLength);
        const char* rightText = plist_get_string_ptr(right, &rightLength);
        return std::string_view(leftText, leftLength) == std::string_view(rightText, rightLength);
    }
    // Any other kind goes to libplist's comparison, and a nonzero result is taken as equal.
    return plist_compare_node_value(left, right) != 0;
}

bool IsBinary(const std::string& bytes) {
    // Binary plists begin with the "bplist00" header.
    return bytes.starts_with("bplist00");
}

// A binary domain holding what XML cannot: a control character, a date with a fraction of a
// second, a UID; and a real, an integer and a plain string.
std::string HostileBinaryDomain() {
    using namespace BinaryPropertyList;
    const char* names[] = {"Control", "Date", "UID", "Real", "Integer", "Plain"};
    // Object 0 holds the place of the top dictionary and is filled in once every key and value has
    // its index.
    std::vector<std::string> objects{""};
    std::vector<std::uint64_t> keys;
    std::vector<std::uint64_t> values;
    for (const char* name : names) {
        // Keys get indices 1 to 6, in the order of names.
        keys.push_back(objects.size());
        objects.push_back(ASCII(name));
    }
    const std::string leaves[] = {
        ASCII("a\x01"
              "b"),
        "\x33" + BigEndian(std::bit_cast<std::uint64_t>(6.0e8 + 0.25), 8),
        std::string("\x80\x07", 2),
        "\x23" + BigEndian(std::bit_cast<std::uint64_t>(0.1), 8),
        "\x13" + BigEndian(std::uint64_t(-5), 8),
        ASCII("text"),
    };
    for (const std::string& leaf : leaves) {
        // Values get indices 7 to 12, so the value for "Control", key 1, is object 7.
        values.push_back(objects.size());
        objects.push_back(leaf);
    }
    // The dictionary pairs keys[i] with values[i] and becomes the top object.
    objects[0] = Dictionary(keys, values);
    return Assemble(objects);
}

TEST_F(CFPreferencesTest, MissingFileHasNoValuesAndNothingToWriteCreatesNothing) {
    // A missing file reads as no value. Synchronizing with nothing set succeeds without creating
    // the file.
    EXPECT_EQ(Copy("Key"), nullptr);
    EXPECT_TRUE(Synchronize());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(CFPreferencesTest, SynchronizeWritesTheValueAndKeepsEveryOtherKey) {
    PreferencesTestRoot::Write(File(), Plist("<key>Count</key><integer>3</integer>"
                                             "<key>Key</key><true/><key>Other</key><false/>"));
    Set("Key", kCFBooleanFalse);
    Set("New", kCFBooleanTrue);
    // A value set but not yet synchronized is what reads return.
    EXPECT_TRUE(Holds("Key", kCFBooleanFalse)); // set and not yet written
    ASSERT_TRUE(Synchronize());
    // Keys keep their order and the integer comes back as it was.
    const std::string written = PreferencesTestRoot::Read(File());
    std::size_t at = 0;
    // Each part is searched for from where the previous one was found, so the check fails unless
    // the parts appear in this order.
    for (const char* part : {"<key>Count</key>", "<integer>3</integer>", "<key>Key</key>",
                             "<false/>", "<key>Other</key>", "<key>New</key>", "<true/>"}) {
        at = written.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in\n" << written;
    }
    // Flushing drops what this process holds, so the next reads come from the written file.
    CFPreferencesFlushCaches();
    EXPECT_TRUE(Holds("Key", kCFBooleanFalse));
    EXPECT_TRUE(Holds("Other", kCFBooleanFalse));
    CFPreferencesFlushCaches();
    // After the flush, every object made during the test must be gone.
    EXPECT_EQ(CFLiveObjectCount(), mLiveAtStart);
}

TEST_F(CFPreferencesTest, SettingNullRemovesTheKeyWhenSynchronised) {
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/><key>Other</key><true/>"));
    // A null value records a removal, which is applied when the domain is written.
    Set("Key", nullptr);
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();
    EXPECT_EQ(Copy("Key"), nullptr);
    EXPECT_TRUE(Holds("Other", kCFBooleanTrue));
}

TEST_F(CFPreferencesTest, DamagedFileGivesNoValueAndIsNeverOverwritten) {
    // The first 60 characters leave a plist cut off before its end, which cannot be parsed.
    const std::string damaged = Plist("<key>Key</key><true/>").substr(0, 60);
    PreferencesTestRoot::Write(File(), damaged);
    EXPECT_EQ(Copy("Key"), nullptr);
    Set("Key", kCFBooleanFalse);
    // A write onto an unreadable file fails, and the bytes on disk stay as they were.
    EXPECT_FALSE(Synchronize());
    EXPECT_EQ(PreferencesTestRoot::Read(File()), damaged);
    // Only the domain file is in its folder, so no temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

TEST_F(CFPreferencesTest, EveryReadSeesWhatAnotherProgramWrote) {
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/>"));
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
    // In place, a different size.
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><false/>"));
    EXPECT_TRUE(Holds("Key", kCFBooleanFalse));
    // Replaced by rename, the same size.
    const auto other = File().parent_path() / "other.plist";
    // The trailing space makes "<true/> " eight characters, as long as "<false/>", so the file
    // size alone would not show the change.
    PreferencesTestRoot::Write(other, Plist("<key>Key</key><true/> "));
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><false/>"));
    std::filesystem::rename(other, File());
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
    // A removed file reads as an empty domain again.
    std::filesystem::remove(File());
    EXPECT_EQ(Copy("Key"), nullptr);
}

TEST_F(CFPreferencesTest, SynchronizeMergesOntoTheFileAsItIsNow) {
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/>"));
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
    Set("Mine", kCFBooleanTrue);
    // Another program adds Theirs after this domain was read.
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/><key>Theirs</key><true/>"));
    // Synchronize reads the file again before merging, so Theirs survives next to Mine.
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();
    EXPECT_TRUE(Holds("Theirs", kCFBooleanTrue));
    EXPECT_TRUE(Holds("Mine", kCFBooleanTrue));
}

TEST_F(CFPreferencesTest, UnwritableFolderFailsAndKeepsTheValueSet) {
    // A regular file sits where the AnyUser folder belongs, so the domain file cannot be created.
    PreferencesTestRoot::Write(mRoot.Root() / "AnyUser", "a file where the folder should be");
    Set("Key", kCFBooleanTrue);
    EXPECT_FALSE(Synchronize());
    // A failed write keeps the pending value, and reads still return it.
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
}

TEST_F(CFPreferencesTest, ArraysAndDictionariesRoundTripThroughTheFile) {
    const void* keys[] = {CFSTR("Path")};
    const void* values[] = {CFSTR("/a")};
    CFDictionaryRef item =
        CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                           &kCFTypeDictionaryValueCallBacks);
    const void* items[] = {item, kCFBooleanTrue};
    CFArrayRef list = CFArrayCreate(kCFAllocatorDefault, items, 2, &kCFTypeArrayCallBacks);
    Set("List", list);
    // The domain holds its own reference, so the test's references can be dropped before the
    // write.
    CFRelease(list);
    CFRelease(item);
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();

    auto read = static_cast<CFArrayRef>(Copy("List"));
    // Read back after a flush, the list is again an array holding a dictionary and the shared
    // true.
    ASSERT_EQ(CFGetTypeID(read), CFArrayGetTypeID());
    ASSERT_EQ(CFArrayGetCount(read), 2);
    auto readItem = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(read, 0));
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(readItem, CFSTR("Path")), CFSTR("/a")));
    EXPECT_EQ(CFArrayGetValueAtIndex(read, 1), kCFBooleanTrue);
    CFRelease(read);
    CFPreferencesFlushCaches();
    EXPECT_EQ(CFLiveObjectCount(), mLiveAtStart);
}

TEST_F(CFPreferencesTest, CurrentUserAndCurrentHostDomainsAreFilesOfTheirOwn) {
    CFStringRef key = CFSTR("Key");
    CFPreferencesSetValue(key, kCFBooleanTrue, App(), kCFPreferencesCurrentUser,
                          kCFPreferencesAnyHost);
    ASSERT_TRUE(CFPreferencesSynchronize(App(), kCFPreferencesCurrentUser, kCFPreferencesAnyHost));
    EXPECT_TRUE(std::filesystem::exists(mRoot.Root() / "CurrentUser" / "example.plist"));
    // The current-user domain is a file of its own, so the any-user domain still has no Key.
    EXPECT_EQ(Copy("Key"), nullptr);

    const auto byHost =
        CFPreferencesFilePath(App(), kCFPreferencesAnyUser, kCFPreferencesCurrentHost);
    // Without a machine ID there is no host-specific path, so the rest of the test cannot run.
    if (!byHost) GTEST_SKIP() << "this machine has no machine ID";
    CFPreferencesSetValue(key, kCFBooleanTrue, App(), kCFPreferencesAnyUser,
                          kCFPreferencesCurrentHost);
    ASSERT_TRUE(CFPreferencesSynchronize(App(), kCFPreferencesAnyUser, kCFPreferencesCurrentHost));
    EXPECT_TRUE(std::filesystem::exists(*byHost));
}

TEST_F(CFPreferencesTest, KeysNeverSetKeepTheirValuesAndTheFileItsFormat) {
    const std::string before = HostileBinaryDomain();
    // The file written holds values that XML cannot carry. Writing New must leave each of them as
    // libplist reads it.
    PreferencesTestRoot::Write(File(), before);
    Set("New", kCFBooleanTrue);
    ASSERT_TRUE(Synchronize());
    const std::string after = PreferencesTestRoot::Read(File());
    // The file stays binary after the rewrite.
    EXPECT_TRUE(IsBinary(after));
    const Node old = Parse(before);
    const Node now = Parse(after);
    ASSERT_NE(now, nullptr);
    for (const char* key : {"Control", "Date", "UID", "Real", "Integer", "Plain"})
        EXPECT_TRUE(
            SameValue(plist_dict_get_item(old.get(), key), plist_dict_get_item(now.get(), key)))
            << key;
    EXPECT_TRUE(SameValue(plist_dict_get_item(now.get(), "New"), Node(plist_new_bool(1)).get()));
}

TEST_F(CFPreferencesTest, XMLStaysXMLUnlessAValueNeedsBinary) {
    // New files and XML files are XML.
    Set("Key", kCFBooleanTrue);
    ASSERT_TRUE(Synchronize());
    EXPECT_TRUE(PreferencesTestRoot::Read(File()).starts_with("<?xml"));
    Set("Other", kCFBooleanFalse);
    ASSERT_TRUE(Synchronize());
    EXPECT_TRUE(PreferencesTestRoot::Read(File()).starts_with("<?xml"));

    // A control character written raw would make the XML unreadable: binary holds it.
    CFStringRef control =
        CFStringCreateWithCString(kCFAllocatorDefault, "a\x01z", kCFStringEncodingASCII);
    // 0x01 is a control character XML cannot carry, so this write switches the file to binary, and
    // Key comes along unchanged.
    Set("Control", control);
    CFRelease(control);
    ASSERT_TRUE(Synchronize());
    const std::string written = PreferencesTestRoot::Read(File());
    ASSERT_TRUE(IsBinary(written));
    const Node now = Parse(written);
    EXPECT_TRUE(SameValue(plist_dict_get_item(now.get(), "Control"),
                          Node(plist_new_string("a\x01z")).get()));
    EXPECT_TRUE(SameValue(plist_dict_get_item(now.get(), "Key"), Node(plist_new_bool(1)).get()));
}

TEST_F(CFPreferencesTest, TextThatNoWriterKeepsIsNeverRewrittenNorHandedOutCut) {
    // libplist's writers would change these, so the file stays as it is.
    using namespace BinaryPropertyList;
    const struct {
        const char* name;
        std::string file;
    } rows[] = {
        {"key of bytes that are not UTF-8",
         Assemble({Dictionary({1}, {2}), ASCII("\xff\xfe"), True()})},
        {"UTF-16 string holding a NUL",
         Assemble({Dictionary({1}, {2}), ASCII("Key"), UTF16(std::u16string_view(u"a\0b", 3))})},
        {"ASCII string holding a NUL",
         Assemble({Dictionary({1}, {2}), ASCII("Key"), ASCII(std::string_view("a\0b", 3))})},
    };
    // Each row's file holds text that libplist's writers would change. Copy must not hand it out
    // cut short, and Synchronize must refuse to rewrite the file.
    for (const auto& row : rows) {
        // Flushing before each row makes its file be read afresh.
        CFPreferencesFlushCaches();
        PreferencesTestRoot::Write(File(), row.file);
        // Never a string cut at its NUL, which could pass for another.
        CFPropertyListRef value = Copy("Key");
        EXPECT_TRUE(value == nullptr || CFGetTypeID(value) != CFStringGetTypeID()) << row.name;
        CFRelease(value);
        Set("Other", kCFBooleanTrue);
        // The write fails because the domain holds a value that no writer keeps.
        EXPECT_FALSE(Synchronize()) << row.name;
        EXPECT_EQ(PreferencesTestRoot::Read(File()), row.file) << row.name;
    }
    CFPreferencesFlushCaches();
    EXPECT_EQ(CFLiveObjectCount(), mLiveAtStart);
}

TEST_F(CFPreferencesTest, AnEmptyFileIsAnEmptyDomainAndIsWrittenOver) {
    // A zero-length file is an empty domain, not a damaged one, so it is written over.
    PreferencesTestRoot::Write(File(), "");
    EXPECT_EQ(Copy("Key"), nullptr);
    Set("Key", kCFBooleanTrue);
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
}

TEST_F(CFPreferencesTest, ALinkedDomainFileIsWrittenThroughItsLink) {
    const auto target = mRoot.Root() / "elsewhere" / "example.plist";
    PreferencesTestRoot::Write(target, Plist("<key>Theirs</key><true/>"));
    std::filesystem::create_directories(File().parent_path());
    // A relative link from the AnyUser folder to the file in the elsewhere folder.
    std::filesystem::create_symlink("../elsewhere/example.plist", File());
    Set("Mine", kCFBooleanTrue);
    ASSERT_TRUE(Synchronize());
    // The link itself stays, and the write went to its target.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    const Node now = Parse(PreferencesTestRoot::Read(target));
    EXPECT_NE(plist_dict_get_item(now.get(), "Theirs"), nullptr);
    EXPECT_NE(plist_dict_get_item(now.get(), "Mine"), nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary left beside the link
}

TEST_F(CFPreferencesTest, WhatIsNoReadableFileIsLeftAlone) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } rows[] = {
        {"fifo", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"1 GB sparse file",
         [](const auto& path) {
             // A small plist followed by zeros up to 1 << 30 bytes, 1 GB.
             PreferencesTestRoot::Write(path, Plist("<key>Key</key><true/>"));
             std::filesystem::resize_file(path, std::uintmax_t(1) << 30);
         }},
    };
    // Peak memory is sampled once, before both rows.
    const long peakBefore = PeakMemoryKilobytes();
    for (const auto& row : rows) {
        std::filesystem::remove(File());
        CFPreferencesFlushCaches();
        std::filesystem::create_directories(File().parent_path());
        row.make(File());
        // The inode, mode and size recorded here must match after the failed write, so the file
        // was neither replaced nor changed.
        struct stat before {};
        ASSERT_EQ(stat(File().c_str(), &before), 0) << row.name;
        EXPECT_EQ(Copy("Key"), nullptr) << row.name;
        Set("Key", kCFBooleanFalse);
        EXPECT_FALSE(Synchronize()) << row.name;
        struct stat after {};
        ASSERT_EQ(stat(File().c_str(), &after), 0) << row.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << row.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << row.name;
        EXPECT_EQ(after.st_size, before.st_size) << row.name;
    }
    // 16 << 10 kilobytes is 16 MB, far below the 1 GB that the sparse file holds.
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 16 << 10); // the gigabyte was never read
}

TEST_F(CFPreferencesTest, OneOperationSeesOneStateOfTheFileUntilItSynchronises) {
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/>"));
    {
        // While this object lives, the domain checks its file once.
        const CFPreferencesOperation operation;
        EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
        PreferencesTestRoot::Write(File(), Plist("<key>Key</key><false/><key>B</key><true/>"));
        // Still true: the file has changed, but this operation has already checked it.
        EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
        // The write merges onto the file as it is now.
        Set("Mine", kCFBooleanTrue);
        ASSERT_TRUE(Synchronize());
        // Synchronize looked at the file again, so B from the rewritten file is now seen.
        EXPECT_TRUE(Holds("B", kCFBooleanTrue));
    }
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/><key>B</key><false/>"));
    // Outside every operation each read checks the file, so the latest B is seen.
    EXPECT_TRUE(Holds("B", kCFBooleanFalse));
}
} // namespace
