/*
 * Tests the IOKit calls against a local registry that publishes one "dunmere_Kolvex" service. The
 * fixture opens a master port for each test. TearDown gives the port back and requires every live
 * count to be zero, so any handle or dictionary a test forgets to release fails it. Registry
 * switches such as FailLookup and FailMethod make single steps fail, and Calls() records what
 * reached the driver.
 */
#include "platform/iokit/IOKitLib.h"

#include "platform/corefoundation/CFString.h"
#include "platform/iokit/testing/IOLiveCounts.h"
#include "platform/iokit/testing/IOLocalRegistry.h"

#include <gtest/gtest.h>

namespace {

class IOKitLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the master port is opened, as IOMasterPort asks the current registry
        // for it.
        IOSetRegistry(mRegistry);
        mRegistry->Publish("dunmere_Kolvex", "modem");
        ASSERT_EQ(IOMasterPort(MACH_PORT_NULL, &mMaster), KERN_SUCCESS);
    }

    void TearDown() override {
        mach_port_deallocate(mach_task_self(), mMaster);
        // Comparing with a default IOLiveCounts requires every count to be zero after each test.
        EXPECT_EQ(IOKitLiveCounts(), IOLiveCounts{});
        IOSetRegistry(nullptr);
    }

    // Releases the iterator and the service before returning, so only the connection stays open,
    // and the caller must close it.
    io_connect_t Connect() {
        io_iterator_t iterator = 0;
        EXPECT_EQ(
            IOServiceGetMatchingServices(mMaster, IOServiceMatching("dunmere_Kolvex"), &iterator),
            KERN_SUCCESS);
        const io_service_t service = IOIteratorNext(iterator);
        IOObjectRelease(iterator);
        io_connect_t connect = 0;
        EXPECT_EQ(IOServiceOpen(service, mach_task_self(), 0, &connect), KERN_SUCCESS);
        IOObjectRelease(service);
        return connect;
    }

    std::shared_ptr<IOLocalRegistry> mRegistry = std::make_shared<IOLocalRegistry>();
    mach_port_t mMaster = 0;
};

TEST_F(IOKitLibTest, MatchingDictionaryNamesTheClass) {
    CFMutableDictionaryRef matching = IOServiceMatching("halvorn_KolvexModemType");
    ASSERT_NE(matching, nullptr);
    const auto* name =
        static_cast<CFStringRef>(CFDictionaryGetValue(matching, CFSTR("IOProviderClass")));
    char text[64] = {};
    ASSERT_TRUE(CFStringGetCString(name, text, sizeof text, kCFStringEncodingUTF8));
    EXPECT_STREQ(text, "halvorn_KolvexModemType");
    CFRelease(matching);

    // Once the registry refuses the class, no dictionary is made, as with a null name.
    mRegistry->FailMatching("dunmere_Kolvex");
    EXPECT_EQ(IOServiceMatching("dunmere_Kolvex"), nullptr);
    EXPECT_EQ(IOServiceMatching(nullptr), nullptr);
}

TEST_F(IOKitLibTest, LookupTakesOverItsDictionaryAlsoWhenItFails) {
    mRegistry->FailLookup("dunmere_Kolvex");
    // Preset to a non-zero value to show that a failed lookup writes 0.
    io_iterator_t iterator = 7;
    EXPECT_NE(IOServiceGetMatchingServices(mMaster, IOServiceMatching("dunmere_Kolvex"), &iterator),
              KERN_SUCCESS);
    EXPECT_EQ(iterator, 0u);
    // Port 0 is no master port, yet the lookup still releases the dictionary it was given.
    EXPECT_NE(
        IOServiceGetMatchingServices(0, IOServiceMatching("halvorn_KolvexModemType"), &iterator),
        KERN_SUCCESS)
        << "not a master port";
    // Zero CF objects proves that both dictionaries were released, although both lookups failed.
    EXPECT_EQ(IOKitLiveCounts().cfObjects, 0);
}

TEST_F(IOKitLibTest, IteratorYieldsEachServiceOnce) {
    mRegistry->Publish("dunmere_Kolvex", "second");
    io_iterator_t iterator = 0;
    ASSERT_EQ(IOServiceGetMatchingServices(mMaster, IOServiceMatching("dunmere_Kolvex"), &iterator),
              KERN_SUCCESS);
    const io_service_t first = IOIteratorNext(iterator);
    const io_service_t second = IOIteratorNext(iterator);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    // The iterator stays at its end and keeps returning 0.
    EXPECT_EQ(IOIteratorNext(iterator), 0u);
    // Each IOIteratorNext added its own service handle, so two are live until released.
    EXPECT_EQ(IOKitLiveCounts().services, 2);
    EXPECT_EQ(IOObjectRelease(first), KERN_SUCCESS);
    // The first release removed the handle from the table, so a second finds nothing.
    EXPECT_EQ(IOObjectRelease(first), KERN_INVALID_ARGUMENT) << "released twice";
    IOObjectRelease(second);
    IOObjectRelease(iterator);
}

TEST_F(IOKitLibTest, StaleOrWrongHandlesAreRefused) {
    const io_connect_t connect = Connect();
    // IOObjectRelease does not touch connections, so the connection stays open until
    // IOServiceClose.
    EXPECT_EQ(IOObjectRelease(connect), KERN_INVALID_ARGUMENT) << "a connection is closed";
    // A master port is no connection and cannot be closed here.
    EXPECT_EQ(IOServiceClose(mMaster), KERN_INVALID_ARGUMENT);
    EXPECT_EQ(IOServiceClose(connect), KERN_SUCCESS);
    // After closing, the connection handle is no longer found, and the method call fails before
    // reaching the driver.
    EXPECT_EQ(IOConnectMethodScalarIScalarO(connect, 0, 0, 0), KERN_INVALID_ARGUMENT);
    EXPECT_EQ(IOServiceClose(connect), KERN_INVALID_ARGUMENT);
}

TEST_F(IOKitLibTest, NeverWritesMoreThanTheCallerAskedFor) {
    // Method 2 answers with 5 bytes.
    mRegistry->SetMethodStructure(2, {1, 2, 3, 4, 5});
    const io_connect_t connect = Connect();
    UInt8 buffer[6] = {9, 9, 9, 9, 9, 9};
    IOByteCount size = 4;
    // A 4-byte capacity is too small for the 5-byte reply: the call fails with kIOReturnIPCError
    // and the buffer keeps all six 9s.
    EXPECT_EQ(IOConnectMethodScalarIStructureO(connect, 2, 0, &size, nullptr, buffer),
              kIOReturnIPCError);
    EXPECT_EQ(std::vector<UInt8>(buffer, buffer + 6), std::vector<UInt8>(6, 9));
    size = 6;
    // With capacity 6, the reply fits: size becomes 5, and byte 6 keeps its 9.
    EXPECT_EQ(IOConnectMethodScalarIStructureO(connect, 2, 0, &size, nullptr, buffer),
              KERN_SUCCESS);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::vector<UInt8>(buffer, buffer + 6), (std::vector<UInt8>{1, 2, 3, 4, 5, 9}));
    IOServiceClose(connect);
}

TEST_F(IOKitLibTest, PassesScalarsAndStructuresToTheDriver) {
    const io_connect_t connect = Connect();
    const int scalar = 1;
    const UInt8 setting[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(IOConnectMethodScalarIStructureI(connect, 8, 1, sizeof setting, &scalar, setting),
              KERN_SUCCESS);
    // Makes the driver fail the next call of method 8.
    mRegistry->FailMethod(8);
    EXPECT_NE(IOConnectMethodScalarIStructureI(connect, 8, 1, sizeof setting, &scalar, setting),
              KERN_SUCCESS);
    // A scalar count of 1 with a null scalar pointer is refused before the driver sees the call,
    // so Calls() ends with two entries.
    EXPECT_EQ(IOConnectMethodScalarIStructureI(connect, 8, 1, 8, nullptr, setting),
              kIOReturnBadArgument)
        << "a scalar count with no scalars";
    IOServiceClose(connect);
    // The failed second call was recorded too, as it reached the driver.
    ASSERT_EQ(mRegistry->Calls().size(), 2u);
    const IOMethodRequest& request = mRegistry->Calls()[0].request;
    EXPECT_EQ(request.form, IOMethodForm::kScalarIStructureI);
    EXPECT_EQ(request.scalarInput, std::vector<SInt32>{1});
    EXPECT_EQ(request.structureInput, std::vector<UInt8>(setting, setting + 8));
}

TEST_F(IOKitLibTest, OpenNeedsTheOwnTaskAndTypeZero) {
    io_iterator_t iterator = 0;
    IOServiceGetMatchingServices(mMaster, IOServiceMatching("dunmere_Kolvex"), &iterator);
    const io_service_t service = IOIteratorNext(iterator);
    IOObjectRelease(iterator);
    // Preset to a non-zero value to show that a refused open writes 0.
    io_connect_t connect = 5;
    // Owning task 0 is not the own task port.
    EXPECT_NE(IOServiceOpen(service, 0, 0, &connect), KERN_SUCCESS);
    EXPECT_NE(IOServiceOpen(service, mach_task_self(), 1, &connect), KERN_SUCCESS);
    EXPECT_EQ(connect, 0u);
    // Makes the registry fail the open that would otherwise succeed.
    mRegistry->FailOpen();
    EXPECT_NE(IOServiceOpen(service, mach_task_self(), 0, &connect), KERN_SUCCESS);
    // No connection was ever opened, so only the service handle is left to release.
    IOObjectRelease(service);
}

} // namespace
