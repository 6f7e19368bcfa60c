/*
 * Checks the dictionary calls the preferences layer relies on. String keys must match by text
 * under the type callbacks and by identity without them, add must differ from set, and retain
 * counts must be right through create, copy, set and remove. Order and lookup must also hold
 * across hundreds of keys once the table is in use. CFLiveObjectCount checks that counted objects
 * are freed again.
 */
#include "platform/corefoundation/CFBoolean.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFDictionaryObject.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/testing/CFObjectCount.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
CFStringRef MakeString(const char* text) {
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingASCII);
}

// Capacity 0 with the type callbacks: keys compare by text, and both keys and values are retained.
CFMutableDictionaryRef MakeDictionary() {
    return CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

TEST(CFDictionaryTest, StringKeysMatchByTextNotIdentity) {
    CFMutableDictionaryRef dictionary = MakeDictionary();
    CFStringRef key = MakeString("IOProviderClass");
    CFStringRef value = MakeString("dunmere_Kolvex");
    CFDictionaryAddValue(dictionary, key, value);

    // A second object of the same text, and below it a constant string, must find the entry; a
    // different case must not.
    CFStringRef sameText = MakeString("IOProviderClass");
    EXPECT_TRUE(CFDictionaryContainsKey(dictionary, sameText));
    EXPECT_EQ(CFDictionaryGetValue(dictionary, sameText), value);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("IOProviderClass")), value);
    EXPECT_FALSE(CFDictionaryContainsKey(dictionary, CFSTR("ioproviderclass")));
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("Other")), nullptr);

    // The dictionary goes first, dropping its own references, so each string's last release frees
    // it.
    for (CFTypeRef object :
         {CFTypeRef(dictionary), CFTypeRef(key), CFTypeRef(value), CFTypeRef(sameText)})
        CFRelease(object);
}

TEST(CFDictionaryTest, AddKeepsAValueAlreadyThereSetReplacesIt) {
    CFMutableDictionaryRef dictionary = MakeDictionary();
    // The boolean constants are immortal, so storing them as values changes no count.
    CFDictionaryAddValue(dictionary, CFSTR("Hide"), kCFBooleanTrue);
    CFDictionaryAddValue(dictionary, CFSTR("Hide"), kCFBooleanFalse);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("Hide")), kCFBooleanTrue);
    CFDictionarySetValue(dictionary, CFSTR("Hide"), kCFBooleanFalse);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("Hide")), kCFBooleanFalse);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    CFRelease(dictionary);
}

TEST(CFDictionaryTest, RetainsKeysAndValuesUntilReplacedRemovedOrFreed) {
    const CFIndex before = CFLiveObjectCount();
    CFStringRef key = MakeString("Path");
    CFStringRef first = MakeString("/a");
    CFStringRef second = MakeString("/b");
    const void* keys[] = {key};
    const void* values[] = {first};
    CFDictionaryRef dictionary =
        CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                           &kCFTypeDictionaryValueCallBacks);
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(kCFAllocatorDefault, 0, dictionary);
    // first starts at 1, the created dictionary retains it to 2 and the copy to 3. Setting second
    // on the copy releases first to 2 and raises second to 2. Removing the key drops second back
    // to 1, while the original still holds first.
    EXPECT_EQ(CFGetRetainCount(first), 3);
    CFDictionarySetValue(copy, key, second);
    EXPECT_EQ(CFGetRetainCount(first), 2);
    EXPECT_EQ(CFGetRetainCount(second), 2);
    CFDictionaryRemoveValue(copy, key);
    EXPECT_EQ(CFGetRetainCount(second), 1);
    EXPECT_EQ(CFDictionaryGetCount(copy), 0);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);

    for (CFTypeRef object : {CFTypeRef(key), CFTypeRef(first), CFTypeRef(second),
                             CFTypeRef(dictionary), CFTypeRef(copy)})
        CFRelease(object);
    EXPECT_EQ(CFLiveObjectCount(), before);
}

TEST(CFDictionaryTest, WithoutCallBacksKeysMatchByIdentity) {
    CFStringRef key = MakeString("Path");
    CFStringRef sameText = MakeString("Path");
    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
    CFDictionaryAddValue(dictionary, key, kCFBooleanTrue);
    EXPECT_TRUE(CFDictionaryContainsKey(dictionary, key));
    EXPECT_FALSE(CFDictionaryContainsKey(dictionary, sameText));
    // With no callbacks nothing is retained, so the key keeps its creation count of 1.
    EXPECT_EQ(CFGetRetainCount(key), 1);
    CFRelease(dictionary);
    CFRelease(key);
    CFRelease(sameText);
}
} // namespace

// Past the few entries that are scanned, keys are found through a table; with string keys and
// with keys compared by identity, every change keeps the order entries were added in.
TEST(CFDictionaryTest, ManyKeysKeepTheirOrderAndAreFoundThroughEveryChange) {
    // 300 keys is far past the scanned limit. The 100 removals each rebuild the table but leave at
    // least 200 entries, never few enough to drop it.
    constexpr int kKeys = 300;
    for (const bool byText : {true, false}) {
        CFMutableDictionaryRef dictionary =
            byText ? MakeDictionary()
                   : CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
        // Texts in an order of their own: 7919 is prime to the count.
        std::vector<CFStringRef> keys;
        for (int i = 0; i < kKeys; ++i) {
            // 7919 shares no factor with 300, so i * 7919 % 300 visits every number below 300
            // exactly once, and the order of addition differs from the order of the texts.
            keys.push_back(MakeString(("key " + std::to_string(i * 7919 % kKeys)).c_str()));
            CFDictionaryAddValue(dictionary, keys.back(), kCFBooleanTrue);
        }
        // Every third key goes and the one after it takes false.
        std::vector<CFTypeRef> expectedOrder;
        for (int i = 0; i < kKeys; ++i) {
            CFStringRef key = keys[std::size_t(i)];
            if (i % 3 == 0) {
                CFDictionaryRemoveValue(dictionary, key);
                continue;
            }
            // Kept keys stay in the order they were added; setting and adding on a kept key never
            // move it.
            expectedOrder.push_back(key);
            if (i % 3 == 1) {
                CFDictionarySetValue(dictionary, key, kCFBooleanFalse);
                CFDictionaryAddValue(dictionary, key, kCFBooleanTrue); // keeps false
            }
        }
        for (int i = 0; i < kKeys; ++i) {
            const void* expected = i % 3 == 0   ? nullptr
                                   : i % 3 == 1 ? kCFBooleanFalse
                                                : kCFBooleanTrue;
            EXPECT_EQ(CFDictionaryGetValue(dictionary, keys[std::size_t(i)]), expected)
                << (byText ? "by text, key " : "by identity, key ") << i;
        }
        std::vector<CFTypeRef> order;
        for (const auto& entry : dictionary->Entries())
            order.push_back(entry.key);
        EXPECT_EQ(order, expectedOrder) << byText;
        // The key with text "key 1" sits at an index i with 2i ≡ 1 modulo 3 (7919 ≡ 2), so i % 3
        // == 2 and it survives. A fresh object of that text finds it only when keys compare by
        // text.
        CFStringRef sameText = MakeString("key 1");
        EXPECT_EQ(CFDictionaryContainsKey(dictionary, sameText), byText);
        CFRelease(sameText);
        CFRelease(dictionary);
        for (CFStringRef key : keys)
            CFRelease(key);
    }
}
