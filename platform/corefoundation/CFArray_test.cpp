/*
 * Checks through retain counts and the live-object count that arrays with kCFTypeArrayCallBacks
 * hold one reference per element, that indexes outside an array change nothing, and that an array
 * without callbacks leaves counts alone.
 */
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/testing/CFObjectCount.h"

#include <gtest/gtest.h>

namespace {
CFStringRef MakeString(const char* text) {
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingASCII);
}

TEST(CFArrayTest, HoldsAReferenceToEveryElementUntilRemovedOrFreed) {
    const CFIndex before = CFLiveObjectCount();
    CFStringRef a = MakeString("a");
    CFStringRef b = MakeString("b");
    const void* values[] = {a, b};
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, values, 2, &kCFTypeArrayCallBacks);
    // One reference from creation plus the one the array took.
    EXPECT_EQ(CFGetRetainCount(a), 2);

    CFMutableArrayRef copy = CFArrayCreateMutableCopy(kCFAllocatorDefault, 0, array);
    CFArrayAppendValue(copy, a);
    // Creation, the first array, the copy's element and the appended value make 4.
    EXPECT_EQ(CFGetRetainCount(a), 4);
    CFArrayRemoveValueAtIndex(copy, 0);
    // Removing index 0 drops the copy's first a, leaving b and then the appended a.
    EXPECT_EQ(CFGetRetainCount(a), 3);
    ASSERT_EQ(CFArrayGetCount(copy), 2);
    EXPECT_EQ(CFArrayGetValueAtIndex(copy, 0), b);
    EXPECT_EQ(CFArrayGetValueAtIndex(copy, 1), a);

    CFRelease(a);
    CFRelease(b);
    CFRelease(array);
    CFRelease(copy);
    // Every object made here, arrays included, is freed once all its owners have released it.
    EXPECT_EQ(CFLiveObjectCount(), before);
}

TEST(CFArrayTest, IndexOutsideTheArrayGivesNullAndRemovesNothing) {
    CFStringRef a = MakeString("a");
    CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(array, a);
    // One below the single element and one past it.
    for (CFIndex index : {CFIndex{-1}, CFIndex{1}}) {
        EXPECT_EQ(CFArrayGetValueAtIndex(array, index), nullptr) << index;
        CFArrayRemoveValueAtIndex(array, index);
        EXPECT_EQ(CFArrayGetCount(array), 1) << index;
    }
    CFRelease(array);
    CFRelease(a);
}

TEST(CFArrayTest, WithoutCallBacksHoldsRawPointers) {
    CFStringRef a = MakeString("a");
    const void* values[] = {a};
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, values, 1, nullptr);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    CFRelease(array);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    CFRelease(a);
}
} // namespace
