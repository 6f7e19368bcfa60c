/*
 * Checks the Memory Manager's results through MemError and through the live-handle count, which
 * every test must leave as it found it.
 */
#include "platform/carbon/MacMemory.h"

#include "platform/carbon/testing/HandleCount.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class MacMemoryTest : public testing::Test {
protected:
    // A test that leaks a handle, or disposes of one twice, fails here.
    void TearDown() override { EXPECT_EQ(LiveHandleCount(), mStartCount); }

    // Taken when the fixture is built, before the test body runs.
    long mStartCount = LiveHandleCount();
};

TEST_F(MacMemoryTest, NewBlockIsZeroFilledAndResizesKeepingContent) {
    Handle h = NewHandle(4);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(LiveHandleCount(), mStartCount + 1);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(std::string(*h, 4), std::string(4, '\0'));
    std::memcpy(*h, "abcd", 4);

    SetHandleSize(h, 8);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 8);
    EXPECT_EQ(std::string(*h, 8), std::string("abcd\0\0\0\0", 8));
    SetHandleSize(h, 2);
    EXPECT_EQ(std::string(*h, 2), "ab");
    SetHandleSize(h, 0);
    EXPECT_EQ(GetHandleSize(h), 0);
    // Size 0 still keeps a one-byte block, so the master pointer is never null.
    EXPECT_NE(*h, nullptr);

    DisposeHandle(h);
    EXPECT_EQ(MemError(), noErr);
}

TEST_F(MacMemoryTest, RefusesBadRequestsAndBadHandles) {
    EXPECT_EQ(NewHandle(-1), nullptr);
    EXPECT_EQ(MemError(), memFullErr);

    Handle live = NewHandle(1);
    SetHandleSize(live, -1);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(GetHandleSize(live), 1);
    DisposeHandle(live);

    char* block = nullptr;
    // Neither address is in the registry, so each call must refuse it with memWZErr rather than
    // read through it.
    const Handle bad[] = {&block, live}; // never allocated; already freed
    for (const Handle h : bad) {
        EXPECT_EQ(GetHandleSize(h), 0);
        EXPECT_EQ(MemError(), memWZErr);
        SetHandleSize(h, 4);
        EXPECT_EQ(MemError(), memWZErr);
        DisposeHandle(h);
        EXPECT_EQ(MemError(), memWZErr);
    }
    GetHandleSize(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
}

} // namespace
