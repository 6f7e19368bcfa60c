#include "corefoundation/CFPreferences.h"

#include "corefoundation/CFArray.h"
#include "corefoundation/CFBoolean.h"
#include "corefoundation/CFDictionary.h"
#include "corefoundation/CFPreferencesLocation.h"
#include "corefoundation/PreferencesTestRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
std::string Plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + body +
           "</dict>\n</plist>\n";
}

class CFPreferencesTest : public testing::Test {
protected:
    CFStringRef App() const { return CFSTR("example"); }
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
        CFPropertyListRef got = Copy(key);
        CFRelease(got);
        return got == value;
    }

    PreferencesTestRoot mRoot;
    CFIndex mLiveAtStart = CFLiveObjectCount();
};

TEST_F(CFPreferencesTest, MissingFileHasNoValuesAndNothingToWriteCreatesNothing) {
    EXPECT_EQ(Copy("Key"), nullptr);
    EXPECT_TRUE(Synchronize());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(CFPreferencesTest, SynchronizeWritesTheValueAndKeepsEveryOtherKey) {
    PreferencesTestRoot::Write(File(), Plist("<key>Count</key><integer>3</integer>"
                                             "<key>Key</key><true/><key>Other</key><false/>"));
    Set("Key", kCFBooleanFalse);
    Set("New", kCFBooleanTrue);
    EXPECT_TRUE(Holds("Key", kCFBooleanFalse)); // set and not yet written
    ASSERT_TRUE(Synchronize());
    // Keys keep their order and the integer comes back as it was.
    const std::string written = PreferencesTestRoot::Read(File());
    std::size_t at = 0;
    for (const char* part : {"<key>Count</key>", "<integer>3</integer>", "<key>Key</key>",
                             "<false/>", "<key>Other</key>", "<key>New</key>", "<true/>"}) {
        at = written.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in\n" << written;
    }
    CFPreferencesFlushCaches();
    EXPECT_TRUE(Holds("Key", kCFBooleanFalse));
    EXPECT_TRUE(Holds("Other", kCFBooleanFalse));
    CFPreferencesFlushCaches();
    EXPECT_EQ(CFLiveObjectCount(), mLiveAtStart);
}

TEST_F(CFPreferencesTest, SettingNullRemovesTheKeyWhenSynchronised) {
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/><key>Other</key><true/>"));
    Set("Key", nullptr);
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();
    EXPECT_EQ(Copy("Key"), nullptr);
    EXPECT_TRUE(Holds("Other", kCFBooleanTrue));
}

TEST_F(CFPreferencesTest, DamagedFileGivesNoValueAndIsNeverOverwritten) {
    const std::string damaged = Plist("<key>Key</key><true/>").substr(0, 60);
    PreferencesTestRoot::Write(File(), damaged);
    EXPECT_EQ(Copy("Key"), nullptr);
    Set("Key", kCFBooleanFalse);
    EXPECT_FALSE(Synchronize());
    EXPECT_EQ(PreferencesTestRoot::Read(File()), damaged);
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
    PreferencesTestRoot::Write(other, Plist("<key>Key</key><true/> "));
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><false/>"));
    std::filesystem::rename(other, File());
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
    std::filesystem::remove(File());
    EXPECT_EQ(Copy("Key"), nullptr);
}

TEST_F(CFPreferencesTest, SynchronizeMergesOntoTheFileAsItIsNow) {
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/>"));
    EXPECT_TRUE(Holds("Key", kCFBooleanTrue));
    Set("Mine", kCFBooleanTrue);
    PreferencesTestRoot::Write(File(), Plist("<key>Key</key><true/><key>Theirs</key><true/>"));
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();
    EXPECT_TRUE(Holds("Theirs", kCFBooleanTrue));
    EXPECT_TRUE(Holds("Mine", kCFBooleanTrue));
}

TEST_F(CFPreferencesTest, UnwritableFolderFailsAndKeepsTheValueSet) {
    PreferencesTestRoot::Write(mRoot.Root() / "AnyUser", "a file where the folder should be");
    Set("Key", kCFBooleanTrue);
    EXPECT_FALSE(Synchronize());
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
    CFRelease(list);
    CFRelease(item);
    ASSERT_TRUE(Synchronize());
    CFPreferencesFlushCaches();

    auto read = static_cast<CFArrayRef>(Copy("List"));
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
    EXPECT_EQ(Copy("Key"), nullptr);

    const auto byHost =
        CFPreferencesFilePath(App(), kCFPreferencesAnyUser, kCFPreferencesCurrentHost);
    if (!byHost) GTEST_SKIP() << "this machine has no machine ID";
    CFPreferencesSetValue(key, kCFBooleanTrue, App(), kCFPreferencesAnyUser,
                          kCFPreferencesCurrentHost);
    ASSERT_TRUE(CFPreferencesSynchronize(App(), kCFPreferencesAnyUser, kCFPreferencesCurrentHost));
    EXPECT_TRUE(std::filesystem::exists(*byHost));
}
} // namespace
