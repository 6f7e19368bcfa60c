/*
 * Exercises ModemSimulator directly, with no socket. Call, Read and Write build requests in the
 * forms HandleMethod checks, and Make wires the setting callback to mWrites so tests can see which
 * writes got through. The tests cover dispatch and refusals, setting writes, the live link's sweep
 * and counters, the options, and strengths set outside 0 to 100.
 */
#include "tools/modemsim/ModemSimulator.h"

#include "driverlink/DriverMethods.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Leaves the form at the request's default, which the Open and Close rows show is the form those
// methods accept.
IOMethodRequest Call(UInt32 selector) {
    IOMethodRequest request;
    request.selector = selector;
    return request;
}

IOMethodRequest Read(UInt32 selector, IOByteCount size) {
    IOMethodRequest request;
    request.selector = selector;
    request.form = IOMethodForm::kScalarIStructureO;
    request.structureOutputSize = size;
    return request;
}

IOMethodRequest Write(SInt32 item, SInt32 value) {
    IOMethodRequest request;
    request.selector = MethodWriteSetting;
    request.form = IOMethodForm::kScalarIStructureI;
    // The single scalar 1, which the success of the Write rows shows is the one WriteSetting
    // accepts.
    request.scalarInput = {1};
    const SettingRecord setting{item, value};
    const auto* bytes = reinterpret_cast<const UInt8*>(&setting);
    request.structureInput.assign(bytes, bytes + sizeof setting);
    return request;
}

class ModemSimulatorTest : public ::testing::Test {
protected:
    ModemSimulator Make(ModemSimOptions options = {}) {
        // The callback captures this, so a simulator must not outlive the fixture.
        return ModemSimulator(std::move(options),
                              [this](const SettingRecord& setting) { mWrites.push_back(setting); });
    }

    std::vector<SettingRecord> mWrites;
};

TEST_F(ModemSimulatorTest, AnswersItsMethodsAndRefusesEveryOther) {
    ModemSimulator simulator = Make();
    // The traffic row asks with a 64-byte buffer and gets back 20 bytes, the record's size. The
    // rows after the write cover a short buffer, a read in scalar form and selectors 3, 7 and 9,
    // which no case handles.
    const struct {
        IOMethodRequest request;
        kern_return_t result;
        std::size_t structureSize;
    } rows[] = {
        {Call(MethodOpen), KERN_SUCCESS, 0},
        {Call(MethodClose), KERN_SUCCESS, 0},
        {Read(MethodReadLinkInfo, 40), KERN_SUCCESS, 40},
        {Read(MethodReadDeviceInfo, 158), KERN_SUCCESS, 158},
        {Read(MethodReadVersionInfo, 34), KERN_SUCCESS, 34},
        {Read(MethodReadTraffic, 64), KERN_SUCCESS, 20},
        {Write(1, 1000), KERN_SUCCESS, 0},
        // A buffer too small for the record.
        {Read(MethodReadLinkInfo, 39), kIOReturnBadArgument, 0},
        // A read asked in the scalar form.
        {Call(MethodReadTraffic), kIOReturnBadArgument, 0},
        {Read(3, 40), kIOReturnUnsupported, 0},
        {Call(7), kIOReturnUnsupported, 0},
        {Call(9), kIOReturnUnsupported, 0},
    };
    for (const auto& row : rows) {
        // Any time works here, since only the shape of the reply is checked.
        const IOMethodReply reply = simulator.HandleMethod(row.request, 1.0);
        EXPECT_EQ(reply.result, row.result) << "method " << row.request.selector;
        EXPECT_EQ(reply.structureOutput.size(), row.structureSize)
            << "method " << row.request.selector;
    }
}

TEST_F(ModemSimulatorTest, RecordsWellFormedSettingWrites) {
    ModemSimulator simulator = Make();
    // Only this first write is well formed; the other two are refused and must not reach mWrites.
    simulator.HandleMethod(Write(3, 1000), 0);
    IOMethodRequest wrongScalar = Write(4, 0);
    wrongScalar.scalarInput = {2};
    EXPECT_EQ(simulator.HandleMethod(wrongScalar, 0).result, kIOReturnBadArgument);
    IOMethodRequest shortRecord = Write(5, 0);
    shortRecord.structureInput.pop_back();
    EXPECT_EQ(simulator.HandleMethod(shortRecord, 0).result, kIOReturnBadArgument);
    ASSERT_EQ(mWrites.size(), 1u);
    EXPECT_EQ(mWrites[0].item, 3);
    EXPECT_EQ(mWrites[0].value, 1000);
}

TEST_F(ModemSimulatorTest, LiveLinkSweepsEveryLevelAndCountsUp) {
    ModemSimulator simulator = Make();
    std::set<int> levels;
    // Half-second steps move the strength by 2.5, so one 40-second sweep from 100 down to 0 and
    // back lands in every band: 0, 1 to 24, 25 to 49, 50 to 74 and 75 to 100.
    for (double t = 0; t < 40; t += 0.5) {
        const SInt32 s = simulator.LinkInfoAt(t).signalStrength;
        levels.insert(s < 1 || s > 100 ? 0 : s < 25 ? 1 : s < 50 ? 2 : s < 75 ? 3 : 4);
    }
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3, 4}));

    const LinkInfoRecord early = simulator.LinkInfoAt(1);
    const LinkInfoRecord late = simulator.LinkInfoAt(2);
    // At 80 frames a second, the total grows by 80 between the two times.
    EXPECT_GT(late.frameTotalCount, early.frameTotalCount);
    EXPECT_LE(late.frameOkCount, late.frameTotalCount);
    EXPECT_GT(early.linkSpeedDown, 0);
    EXPECT_GT(simulator.TrafficAt(2).byteCountUp, simulator.TrafficAt(1).byteCountUp);
    EXPECT_GT(simulator.TrafficAt(2).byteCountDown, simulator.TrafficAt(1).byteCountDown);
    EXPECT_EQ(simulator.TrafficAt(2).linkStatus, 0);
}

TEST_F(ModemSimulatorTest, OptionsFixValuesFailMethodsAndDropTheLink) {
    ModemSimOptions options;
    options.dropLink = true;
    // A well-formed read of a listed method still fails.
    options.failingMethods = {MethodReadVersionInfo};
    // Twelve characters, the most the parser allows, are read back below as exactly 12 bytes.
    options.fixed.driverVersion = "V12345678901";
    options.fixed.macAddress = std::array<UInt8, 6>{1, 2, 3, 4, 5, 6};
    options.fixed.modemDate = "991231";
    options.fixed.modemVersion = std::array<UInt8, 2>{4, 2};
    options.fixed.byteCountUp = 77;
    ModemSimulator simulator = Make(options);

    EXPECT_EQ(simulator.HandleMethod(Read(MethodReadVersionInfo, 34), 0).result, kIOReturnError);
    const DeviceInfoRecord device = simulator.DeviceInfo();
    EXPECT_EQ(std::string(device.driverVersion, 12), "V12345678901");
    EXPECT_EQ(std::vector<UInt8>(device.macAddress, device.macAddress + 6),
              (std::vector<UInt8>{1, 2, 3, 4, 5, 6}));
    const VersionInfoRecord version = simulator.VersionInfo();
    // Six date bytes followed by the two version bytes.
    EXPECT_EQ(std::memcmp(version.modemDateVersion, "991231\x04\x02", 8), 0);
    EXPECT_EQ(simulator.TrafficAt(5).byteCountUp, 77u);
    EXPECT_EQ(simulator.TrafficAt(5).linkStatus, 1);
    EXPECT_EQ(simulator.LinkInfoAt(5).signalStrength, 0);
    // With the link dropped, the downward count stays at its start whatever the time.
    EXPECT_EQ(simulator.TrafficAt(5).byteCountDown, simulator.TrafficAt(9).byteCountDown);
}

// A fixed strength is served as it is; the speeds follow it only from 0 to 100.
TEST_F(ModemSimulatorTest, FixedStrengthOutsideAPercentageKeepsTheSpeedsInRange) {
    const struct {
        SInt32 strength;
        SInt32 speedsOf;
    } rows[] = {
        {INT32_MAX, 100}, {101, 100}, {100000000, 100}, {INT32_MIN, 0}, {-1, 0}, {60, 60},
    };
    for (const auto& row : rows) {
        ModemSimOptions options;
        options.fixed.signalStrength = row.strength;
        // A total of 40000 makes the lost count exactly 200 minus the clamped percent: 140 at 60,
        // 200 at 0 and 100 at 100.
        options.fixed.frameTotalCount = 40000;
        const LinkInfoRecord record = Make(options).LinkInfoAt(3);
        EXPECT_EQ(record.signalStrength, row.strength);
        EXPECT_EQ(record.linkSpeedUp, 256 + 4 * row.speedsOf) << row.strength;
        EXPECT_EQ(record.linkSpeedDown, 1024 + 20 * row.speedsOf) << row.strength;
        EXPECT_EQ(record.frameOkCount, UInt32(40000 - (200 - row.speedsOf))) << row.strength;
    }
}

} // namespace
