/*
 * Checks the login item list calls against preferences files that each test writes under its own
 * PreferencesTestRoot. Tests store raw property list text with Store, call through wrappers that
 * each check for leaked CoreFoundation objects, and read the file back with Stored. It is compared
 * byte for byte when nothing should change, or with the Normalised form when a write is expected.
 * Table rows run inside one test, so each row first removes or overwrites the file to start
 * afresh.
 */
#include "loginitem/LoginItemList.h"

#include "loginitem/testing/LoginItemTestFiles.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/testing/CFObjectCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {
using namespace LoginItemTestFiles;

const std::string kInstall = "/Applications/Kolvex Modem/Kolvex_Modem UTL.app";

class LoginItemListTest : public testing::Test {
protected:
    void SetUp() override {
        // An empty path from LoginWindowFile means the AnyUser file cannot be named, so every test
        // is skipped.
        if (File().empty()) GTEST_SKIP() << "this machine has no machine ID";
    }
    static std::filesystem::path File(CFStringRef user = kCFPreferencesAnyUser) {
        return LoginWindowFile(user);
    }
    static void Store(const std::string& bytes, CFStringRef user = kCFPreferencesAnyUser) {
        PreferencesTestRoot::Write(File(user), bytes);
    }
    static std::string Stored(CFStringRef user = kCFPreferencesAnyUser) {
        return PreferencesTestRoot::Read(File(user));
    }
    // Runs the call and checks that it left no object alive once the layer forgets its files.
    template <typename Call> static auto WithoutLeak(Call call) {
        // Flushing first releases what the preferences layer still caches from earlier calls, so
        // the baseline counts only live objects. Flushing again after the call lets the cached
        // copy of the file go, so any object the call itself kept alive shows as a difference.
        CFPreferencesFlushCaches();
        const CFIndex before = CFLiveObjectCount();
        auto result = call();
        CFPreferencesFlushCaches();
        EXPECT_EQ(CFLiveObjectCount(), before);
        return result;
    }
    static std::optional<std::string> Property(std::int32_t property, std::int32_t index,
                                               CFStringRef user = kCFPreferencesAnyUser) {
        const char* answer =
            WithoutLeak([&] { return ReturnLoginItemPropertyAtIndex(user, property, index); });
        // The text is copied out at once, since the next property call overwrites
        // ReturnCharacterArray.
        return answer != nullptr ? std::optional<std::string>(answer) : std::nullopt;
    }
    static std::int32_t Count(CFStringRef user = kCFPreferencesAnyUser) {
        return WithoutLeak([&] { return GetCountOfLoginItems(user); });
    }
    static std::int32_t Add(const std::string& path, std::int32_t hide,
                            CFStringRef user = kCFPreferencesAnyUser) {
        return WithoutLeak(
            [&] { return AddLoginItemWithPropertiesToUser(user, path.c_str(), hide); });
    }
    static std::int32_t Remove(std::int32_t index, CFStringRef user = kCFPreferencesAnyUser) {
        return WithoutLeak([&] { return RemoveLoginItemAtIndex(user, index); });
    }

    PreferencesTestRoot mRoot;
};

TEST_F(LoginItemListTest, CountIsTheNumberOfElementsOfAStoredArray) {
    // Count follows the stored array alone: a string element counts as 1 but has no path, while a
    // value that is not an array, or a damaged file, counts 0.
    const struct {
        const char* name;
        std::optional<std::string> stored;
        std::int32_t count;
        std::optional<std::string> firstPath;
    } rows[] = {
        {"no file", std::nullopt, 0, std::nullopt},
        {"no value under the key", Plist("<key>Other</key><array><string>x</string></array>"), 0,
         std::nullopt},
        {"empty array", List(""), 0, std::nullopt},
        {"two items", List(Item("/a") + Item("/b")), 2, "/a"},
        {"elements that are not items", List("<string>/a</string>"), 1, std::nullopt},
        {"value that is not an array",
         Plist("<key>AutoLaunchedApplicationDictionary</key><string>/a</string>"), 0, std::nullopt},
        {"damaged file", List(Item("/a")).substr(0, 80), 0, std::nullopt},
    };
    // Removing the file first keeps one row's file from being read by the next; rows without
    // stored text then test the case of no file.
    for (const auto& row : rows) {
        std::filesystem::remove(File());
        if (row.stored) Store(*row.stored);
        EXPECT_EQ(Count(), row.count) << row.name;
        EXPECT_EQ(Property(PropertyFullPath, 0), row.firstPath) << row.name;
    }
}

TEST_F(LoginItemListTest, PropertyAnswersFromTheItemAtTheIndex) {
    // "/" plus 1023 letters is 1024 characters, the most ReturnCharacterArray holds beside its
    // NUL, so one more letter gives no answer.
    const std::string long1024 = "/" + std::string(1023, 'a');
    const struct {
        const char* name;
        std::string item;
        std::int32_t property;
        std::optional<std::string> answer;
    } rows[] = {
        // The path whole and its last component.
        {"install path", Item(kInstall), PropertyFullPath, kInstall},
        {"install name", Item(kInstall), PropertyExecutableName, "Kolvex_Modem UTL.app"},
        {"trailing slash", Item("/a/b.app/"), PropertyExecutableName, "b.app"},
        {"runs of slashes", Item("//a//b.app"), PropertyExecutableName, "b.app"},
        {"no slash", Item("b.app"), PropertyExecutableName, "b.app"},
        {"empty path", Item(""), PropertyFullPath, ""},
        {"empty name", Item(""), PropertyExecutableName, ""},
        {"only slashes", Item("///"), PropertyExecutableName, "///"},
        // Only ASCII of at most 1024 characters converts.
        {"1024 characters", Item(long1024), PropertyFullPath, long1024},
        {"1025 characters", Item(long1024 + "b"), PropertyFullPath, std::nullopt},
        {"1025 characters name", Item(long1024 + "b"), PropertyExecutableName, std::nullopt},
        {"non-ASCII", Item("/Applications/Caf\xc3\xa9.app"), PropertyFullPath, std::nullopt},
        {"non-ASCII name", Item("/Applications/Caf\xc3\xa9.app"), PropertyExecutableName,
         std::nullopt},
        // Hide gives its word; only the two booleans answer.
        {"hide true", Item("/a", "<true/>"), PropertyHide, "true"},
        {"hide false", Item("/a", "<false/>"), PropertyHide, "false"},
        {"hide a string", Item("/a", "<string>true</string>"), PropertyHide, std::nullopt},
        {"hide an integer", Item("/a", "<integer>1</integer>"), PropertyHide, std::nullopt},
        {"no hide", "<dict><key>Path</key><string>/a</string></dict>", PropertyHide, std::nullopt},
        {"no hide, path", "<dict><key>Path</key><string>/a</string></dict>", PropertyFullPath,
         "/a"},
        {"no hide, name", "<dict><key>Path</key><string>/a</string></dict>", PropertyExecutableName,
         "a"},
        // Entries of the wrong kind give no answer.
        {"no path", "<dict><key>Hide</key><true/></dict>", PropertyFullPath, std::nullopt},
        {"no path, hide", "<dict><key>Hide</key><true/></dict>", PropertyHide, "true"},
        {"path not a string", "<dict><key>Path</key><integer>5</integer></dict>", PropertyFullPath,
         std::nullopt},
        {"item not a dictionary", "<string>/a</string>", PropertyFullPath, std::nullopt},
    };
    // Every row is stored as the only item of the list and asked about at index 0.
    for (const auto& row : rows) {
        Store(List(row.item));
        EXPECT_EQ(Property(row.property, 0), row.answer) << row.name;
    }
}

TEST_F(LoginItemListTest, PropertyRefusesBadArguments) {
    Store(List(Item("/a") + Item("/b")));
    // A distinct CFString whose text is the constant's name; users are compared by identity, so
    // this one is refused.
    CFStringRef lookalike = CFStringCreateWithCString(kCFAllocatorDefault, "kCFPreferencesAnyUser",
                                                      kCFStringEncodingASCII);
    const struct {
        const char* name;
        CFStringRef user;
        std::int32_t property;
        std::int32_t index;
    } rows[] = {
        {"selector 0", kCFPreferencesAnyUser, 0, 0},
        {"selector 4", kCFPreferencesAnyUser, 4, 0},
        {"index -1", kCFPreferencesAnyUser, PropertyFullPath, -1},
        {"index equal to the count", kCFPreferencesAnyUser, PropertyFullPath, 2},
        {"user with the constant's text", lookalike, PropertyFullPath, 0},
        {"other domain", kCFPreferencesCurrentUser, PropertyFullPath, 0},
    };
    // Index 2 equals the count of the two stored items and so lies past the end; the CurrentUser
    // domain has no file here, so it answers nothing.
    for (const auto& row : rows)
        EXPECT_EQ(Property(row.property, row.index, row.user), std::nullopt) << row.name;
    EXPECT_EQ(Property(PropertyFullPath, 1), "/b");
    EXPECT_EQ(Count(lookalike), 0);
    EXPECT_EQ(Add("/c", 0, lookalike), 0);
    EXPECT_EQ(Remove(0, lookalike), 0);
    // The refused Count, Add and Remove leave the AnyUser file byte for byte as stored.
    EXPECT_EQ(Stored(), List(Item("/a") + Item("/b")));
    CFRelease(lookalike);
}

TEST_F(LoginItemListTest, AddAppendsAnItemAndKeepsEverythingElse) {
    const std::string other = "<dict><key>Path</key><string>/other</string><key>Hide</key>"
                              "<true/><key>Extra</key><integer>7</integer></dict>";
    // Hide values other than 1 store false. "same path twice" shows that Add appends without
    // looking for a duplicate, and "others kept as read" shows that unknown keys and elements that
    // are not dictionaries survive the rewrite.
    const struct {
        const char* name;
        std::optional<std::string> stored;
        std::string path;
        std::int32_t hide;
        std::string expected;
    } rows[] = {
        {"no file", std::nullopt, kInstall, 0, List(Item(kInstall))},
        {"no value, other keys kept", Plist("<key>Other</key><integer>1</integer>"), "/a", 0,
         Plist("<key>Other</key><integer>1</integer><key>AutoLaunchedApplicationDictionary</key>"
               "<array>" +
               Item("/a") + "</array>")},
        {"empty array", List(""), "/a", 0, List(Item("/a"))},
        {"hide 1", List(""), "/a", 1, List(Item("/a", "<true/>"))},
        {"hide 2", List(""), "/a", 2, List(Item("/a", "<false/>"))},
        {"hide -1", List(""), "/a", -1, List(Item("/a", "<false/>"))},
        {"same path twice", List(Item("/a")), "/a", 0, List(Item("/a") + Item("/a"))},
        {"others kept as read", List(other + "<string>loose</string>"), "/a", 0,
         List(other + "<string>loose</string>" + Item("/a"))},
    };
    for (const auto& row : rows) {
        std::filesystem::remove(File());
        if (row.stored) Store(*row.stored);
        EXPECT_EQ(Add(row.path, row.hide), 1) << row.name;
        // A successful Add rewrites the file, so it is compared with the Normalised form rather
        // than with the text stored.
        EXPECT_EQ(Stored(), Normalised(row.expected)) << row.name;
    }
}

TEST_F(LoginItemListTest, AddFailsAndWritesNothing) {
    const struct {
        const char* name;
        std::string stored;
        std::string path;
    } rows[] = {
        {"non-ASCII path", List(Item("/a")), "/Applications/Caf\xc3\xa9.app"},
        {"value that is not an array",
         Plist("<key>AutoLaunchedApplicationDictionary</key><string>x</string>"), "/a"},
        {"damaged file", List(Item("/a")).substr(0, 80), "/a"},
    };
    for (const auto& row : rows) {
        Store(row.stored);
        EXPECT_EQ(Add(row.path, 0), 0) << row.name;
        // Compared with the raw stored text: a failing Add must not rewrite the file, not even
        // into an equivalent form.
        EXPECT_EQ(Stored(), row.stored) << row.name;
    }
}

TEST_F(LoginItemListTest, AddFailsWhenTheListCannotBeWritten) {
    // A plain file takes the path where the AnyUser folder would be made, so synchronizing cannot
    // write and Add returns 0.
    PreferencesTestRoot::Write(mRoot.Root() / "AnyUser", "a file where the folder should be");
    EXPECT_EQ(Add("/a", 0), 0);
}

TEST_F(LoginItemListTest, RemoveTakesOutOneItemAndMovesTheLaterOnesUp) {
    // The extra data key shows that items after the removed one keep keys besides Path and Hide.
    const std::string c =
        "<dict><key>Path</key><string>/c</string><key>Extra</key><data>AAE=</data></dict>";
    const struct {
        const char* name;
        std::int32_t index;
        std::string expected;
    } rows[] = {
        {"first", 0, List(Item("/b") + c)},
        {"middle", 1, List(Item("/a") + c)},
        {"last", 2, List(Item("/a") + Item("/b"))},
    };
    for (const auto& row : rows) {
        Store(List(Item("/a") + Item("/b") + c));
        EXPECT_EQ(Remove(row.index), 1) << row.name;
        EXPECT_EQ(Stored(), Normalised(row.expected)) << row.name;
    }
    // Removing the only item leaves an empty array stored, not a missing file, and the count drops
    // to 0.
    Store(List(Item("/a")));
    EXPECT_EQ(Remove(0), 1);
    EXPECT_EQ(Stored(), Normalised(List("")));
    EXPECT_EQ(Count(), 0);
}

TEST_F(LoginItemListTest, RemoveRefusesAnIndexOutsideTheList) {
    const std::string stored = List(Item("/a") + Item("/b"));
    Store(stored);
    // Both -1 and the count 2 fall outside the two items, as does 3; none of them touches the
    // file.
    for (std::int32_t index : {-1, 2, 3}) {
        EXPECT_EQ(Remove(index), 0) << index;
        EXPECT_EQ(Stored(), stored) << index;
    }
    // With no file the count is 0, so even index 0 is refused, and Remove creates no file.
    std::filesystem::remove(File());
    EXPECT_EQ(Remove(0), 0);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(LoginItemListTest, EachUserArgumentHasADomainOfItsOwn) {
    EXPECT_EQ(Add("/mine", 0, kCFPreferencesCurrentUser), 1);
    EXPECT_EQ(Stored(kCFPreferencesCurrentUser), Normalised(List(Item("/mine"))));
    // The CurrentUser domain's file lies under the test root's "CurrentUser" folder, apart from
    // the AnyUser file, which this Add leaves uncreated.
    EXPECT_EQ(File(kCFPreferencesCurrentUser), mRoot.Root() / "CurrentUser" / "loginwindow.plist");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Count(kCFPreferencesAnyUser), 0);
    EXPECT_EQ(Count(kCFPreferencesCurrentUser), 1);
    EXPECT_EQ(Remove(0, kCFPreferencesCurrentUser), 1);
    EXPECT_EQ(Count(kCFPreferencesCurrentUser), 0);
}
} // namespace
