#include "platform/corefoundation/CFBoolean.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"

#include <gtest/gtest.h>

namespace {
CFStringRef MakeString(const char* text) {
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingASCII);
}

CFMutableDictionaryRef MakeDictionary() {
    return CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

TEST(CFDictionaryTest, StringKeysMatchByTextNotIdentity) {
    CFMutableDictionaryRef dictionary = MakeDictionary();
    CFStringRef key = MakeString("IOProviderClass");
    CFStringRef value = MakeString("dunmere_Kolvex");
    CFDictionaryAddValue(dictionary, key, value);

    CFStringRef sameText = MakeString("IOProviderClass");
    EXPECT_TRUE(CFDictionaryContainsKey(dictionary, sameText));
    EXPECT_EQ(CFDictionaryGetValue(dictionary, sameText), value);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("IOProviderClass")), value);
    EXPECT_FALSE(CFDictionaryContainsKey(dictionary, CFSTR("ioproviderclass")));
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("Other")), nullptr);

    for (CFTypeRef object :
         {CFTypeRef(dictionary), CFTypeRef(key), CFTypeRef(value), CFTypeRef(sameText)})
        CFRelease(object);
}

TEST(CFDictionaryTest, AddKeepsAValueAlreadyThereSetReplacesIt) {
    CFMutableDictionaryRef dictionary = MakeDictionary();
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
    EXPECT_EQ(CFGetRetainCount(key), 1);
    CFRelease(dictionary);
    CFRelease(key);
    CFRelease(sameText);
}
} // namespace
