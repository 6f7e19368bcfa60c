/*
 * Tests KolvexUserClientApp's status poll and start-up settings against an IOLocalRegistry that is
 * installed with IOSetRegistry and answers each driver method with a structure set per selector.
 * The four read records are filled with distinct non-zero bytes, served, then gathered back out of
 * the app's fields in record order and compared byte for byte. Table rows make one step fail at a
 * time and check the result, outStatus, the selectors seen on connection 1 and how many
 * connections were opened. The AboutNoCardDisplay flag decides whether a poll first sends the
 * settings on a connection of its own, and TearDown requires every IOKit object to be released.
 */
#include "driverlink/KolvexUserClientApp.h"

#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/DriverLinkResult.h"
#include "driverlink/DriverMethods.h"
#include "platform/iokit/IOKitLib.h"
#include "platform/iokit/testing/IOLiveCounts.h"
#include "platform/iokit/testing/IOLocalRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Selectors = std::vector<UInt32>;

// One of each read record, so that the values of a whole exchange travel together and can be mixed
// record by record.
struct Records {
    LinkInfoRecord link;
    DeviceInfoRecord device;
    VersionInfoRecord version;
    TrafficRecord traffic;
};

// Copies the raw bytes; the sizes asserted in StatusRecords.h equal the sums of the fields, so
// there is no padding and equal bytes mean equal fields.
template <typename Record> std::vector<UInt8> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const UInt8*>(&record);
    return {bytes, bytes + sizeof record};
}

// Records whose every byte differs from zero and from those of another seed; no text field
// ends in a zero byte.
Records MakeRecords(UInt8 seed) {
    // Value-initialised so that the bytes of each record start at zero before fill overwrites
    // them.
    Records records{};
    auto fill = [seed](auto& record) {
        auto* bytes = reinterpret_cast<UInt8*>(&record);
        // Byte i gets seed + i % 50 + 1: for seed 0x10 the bytes run from 0x11 to 0x42 and wrap at
        // byte 50, and for 0x60 they run from 0x61 to 0x92. Neither range holds zero or overlaps
        // the other.
        for (std::size_t i = 0; i < sizeof record; ++i)
            bytes[i] = UInt8(seed + (i % 50) + 1);
    };
    fill(records.link);
    fill(records.device);
    fill(records.version);
    fill(records.traffic);
    return records;
}

// The status fields read back as records, to compare byte for byte.
template <typename Record, typename... Fields> Record Gather(const Fields&... fields) {
    // Fields must be passed in record order, because each one is copied right behind the previous
    // one.
    Record record{};
    auto* out = reinterpret_cast<UInt8*>(&record);
    std::size_t offset = 0;
    auto put = [&](const auto& field, std::size_t size) {
        std::memcpy(out + offset, &field, size);
        offset += size;
    };
    (put(fields.first, fields.second), ...);
    return record;
}

// Numeric fields are compared at their full size.
template <typename T> std::pair<const T&, std::size_t> Whole(const T& field) {
    return {field, sizeof field};
}
// A field stored with its zero byte behind: only the record's part.
template <typename T, std::size_t M>
std::pair<const T (&)[M], std::size_t> Text(const T (&field)[M]) {
    // The app keeps one more byte than the record for a terminating zero, so M - 1 is the record's
    // width. For example, a 13-byte app field yields the record's 12.
    return {field, M - 1};
}

// The sizes add up to each record's asserted size; for the device record that is 12·3 + 6 + 80 +
// 12·3 = 158.
Records FieldsOf(const KolvexUserClientApp& app) {
    return {
        Gather<LinkInfoRecord>(Whole(app.signalStrength), Whole(app.linkSpeedUp),
                               Whole(app.linkSpeedDown), Whole(app.linkInfoOther),
                               Whole(app.frameOkCount), Whole(app.frameTotalCount)),
        Gather<DeviceInfoRecord>(Text(app.driverVersion), Text(app.deviceText1),
                                 Text(app.deviceText2), Text(app.macAddress),
                                 Text(app.deviceLongText), Text(app.deviceText3),
                                 Text(app.deviceText4), Text(app.deviceText5)),
        Gather<VersionInfoRecord>(Text(app.versionText1), Text(app.versionText2),
                                  Text(app.modemDateVersion), Text(app.driverDate)),
        Gather<TrafficRecord>(Whole(app.trafficOther), Whole(app.byteCountUp),
                              Whole(app.byteCountDown), Whole(app.linkStatus)),
    };
}

// Each index is the record's width for that field, which is the app's extra byte. It must read
// zero even when the driver filled the field without one, as MakeRecords does.
bool ZeroBytesBehindAreZero(const KolvexUserClientApp& app) {
    return app.driverVersion[12] == 0 && app.deviceText1[12] == 0 && app.deviceText2[12] == 0 &&
           app.macAddress[6] == 0 && app.deviceLongText[80] == 0 && app.deviceText3[12] == 0 &&
           app.deviceText4[12] == 0 && app.deviceText5[12] == 0 && app.versionText1[4] == 0 &&
           app.versionText2[6] == 0 && app.modemDateVersion[8] == 0 && app.driverDate[16] == 0;
}

// Which records hold which of two generations.
void ExpectRecords(const KolvexUserClientApp& app, const Records& link, const Records& device,
                   const Records& version, const Records& traffic) {
    // Each expected record comes from its own Records argument, so one call can check that some
    // records hold the first exchange and others the second.
    const Records fields = FieldsOf(app);
    EXPECT_EQ(BytesOf(fields.link), BytesOf(link.link));
    EXPECT_EQ(BytesOf(fields.device), BytesOf(device.device));
    EXPECT_EQ(BytesOf(fields.version), BytesOf(version.version));
    EXPECT_EQ(BytesOf(fields.traffic), BytesOf(traffic.traffic));
    EXPECT_TRUE(ZeroBytesBehindAreZero(app));
}

// Used as the test-name generator, so each instance is named after its row.
template <typename Row> std::string NameOf(const ::testing::TestParamInfo<Row>& row) {
    return row.param.name;
}

class KolvexUserClientAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is installed before anything is published, so that every lookup the app
        // makes goes to it.
        IOSetRegistry(mRegistry);
        // Cleared so that ordinary polls skip the start-up settings and open only the poll's
        // connection, connection 1.
        AboutNoCardDisplay = 0;
        mRegistry->Publish("dunmere_Kolvex", "modem");
        // The same seed as in SuccessfulReadFillsEveryField and PartialReadTest's first exchange.
        Serve(MakeRecords(0x10));
    }

    void TearDown() override {
        // All-zero live counts mean every connection, service and lookup the app obtained was
        // released by the end of the test.
        EXPECT_EQ(IOKitLiveCounts(), IOLiveCounts{}) << "an exchange left something open";
        IOSetRegistry(nullptr);
        AboutNoCardDisplay = 1;
    }

    void Serve(const Records& records) {
        mRegistry->SetMethodStructure(MethodReadLinkInfo, BytesOf(records.link));
        mRegistry->SetMethodStructure(MethodReadDeviceInfo, BytesOf(records.device));
        mRegistry->SetMethodStructure(MethodReadVersionInfo, BytesOf(records.version));
        mRegistry->SetMethodStructure(MethodReadTraffic, BytesOf(records.traffic));
    }

    // Decodes the structure input of every MethodWriteSetting call, on any connection, in call
    // order.
    std::vector<SettingRecord> SettingWrites() const {
        std::vector<SettingRecord> writes;
        for (const IOLocalCall& call : mRegistry->Calls())
            if (call.request.selector == MethodWriteSetting) {
                SettingRecord setting{};
                std::memcpy(&setting, call.request.structureInput.data(), sizeof setting);
                writes.push_back(setting);
            }
        return writes;
    }

    std::shared_ptr<IOLocalRegistry> mRegistry = std::make_shared<IOLocalRegistry>();
    KolvexUserClientApp mApp;
};

struct FailureRow {
    const char* name;
    std::function<void(IOLocalRegistry&)> fail;
    SInt32 result;
    int outStatus;
    // Expected selectors in order; empty when the exchange fails before the first method call.
    Selectors calls; // on the one connection
};

void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.name;
}

const Selectors kFullRead{MethodOpen,           MethodReadLinkInfo,
                          MethodReadDeviceInfo, MethodReadVersionInfo,
                          MethodReadTraffic,    MethodClose};

// Rows run in step order, from the master port to the final MethodClose.
const FailureRow kFailureRows[] = {
    {"MasterPort", [](IOLocalRegistry& r) { r.FailMasterPort(); }, kLinkNoMasterPort, 0, {}},
    {"BothDictionaries",
     [](IOLocalRegistry& r) {
         // Both class names must fail before the result is kLinkNoMatchingDictionary.
         r.FailMatching("dunmere_Kolvex");
         r.FailMatching("halvorn_KolvexModemType");
     },
     kLinkNoMatchingDictionary,
     0,
     {}},
    // One missing dictionary counts as a failed lookup.
    {"FirstDictionary",
     [](IOLocalRegistry& r) { r.FailMatching("dunmere_Kolvex"); },
     kLinkLookupFailed,
     0,
     {}},
    {"SecondDictionary",
     [](IOLocalRegistry& r) { r.FailMatching("halvorn_KolvexModemType"); },
     kLinkLookupFailed,
     0,
     {}},
    {"FirstLookup",
     [](IOLocalRegistry& r) { r.FailLookup("dunmere_Kolvex"); },
     kLinkLookupFailed,
     0,
     {}},
    // The first lookup has a service, yet it is not opened.
    {"SecondLookup",
     [](IOLocalRegistry& r) { r.FailLookup("halvorn_KolvexModemType"); },
     kLinkLookupFailed,
     0,
     {}},
    {"Open", [](IOLocalRegistry& r) { r.FailOpen(); }, kLinkOpenFailed, 0, {}},
    {"MethodOpen",
     [](IOLocalRegistry& r) { r.FailMethod(MethodOpen); },
     kLinkMethodOpenFailed,
     0,
     {MethodOpen}},
    {"ReadLinkInfo",
     [](IOLocalRegistry& r) { r.FailMethod(MethodReadLinkInfo); },
     kLinkReadLinkInfoFailed,
     1,
     {MethodOpen, MethodReadLinkInfo, MethodClose}},
    {"ReadDeviceInfo",
     [](IOLocalRegistry& r) { r.FailMethod(MethodReadDeviceInfo); },
     kLinkReadDeviceInfoFailed,
     3,
     {MethodOpen, MethodReadLinkInfo, MethodReadDeviceInfo, MethodClose}},
    {"ReadVersionInfo",
     [](IOLocalRegistry& r) { r.FailMethod(MethodReadVersionInfo); },
     kLinkReadVersionInfoFailed,
     4,
     {MethodOpen, MethodReadLinkInfo, MethodReadDeviceInfo, MethodReadVersionInfo, MethodClose}},
    // 4 again, not 5.
    {"ReadTraffic", [](IOLocalRegistry& r) { r.FailMethod(MethodReadTraffic); },
     kLinkReadTrafficFailed, 4, kFullRead},
    // The result of MethodClose is not examined.
    {"MethodClose", [](IOLocalRegistry& r) { r.FailMethod(MethodClose); }, kLinkOK, 0, kFullRead},
};

class GetStatusFailureTest : public KolvexUserClientAppTest,
                             public ::testing::WithParamInterface<FailureRow> {};

TEST_P(GetStatusFailureTest, GivesItsResultAndOutStatus) {
    const FailureRow& row = GetParam();
    row.fail(*mRegistry);
    // Starts at -1 so the test can tell that GetStatus writes outStatus on every path.
    int outStatus = -1;
    EXPECT_EQ(mApp.GetStatus(&outStatus), row.result);
    EXPECT_EQ(outStatus, row.outStatus);
    EXPECT_EQ(mRegistry->Selectors(1), row.calls);
    // Counts as opened kLinkOK and each code above kLinkOpenFailed, which are the rows from
    // MethodOpen on.
    const bool opened = row.result == kLinkOK || row.result > kLinkOpenFailed;
    EXPECT_EQ(mRegistry->ConnectionsOpened(), opened ? 1 : 0);
    EXPECT_EQ(AboutNoCardDisplay, 0);
    // A failure before the first read must leave every field zero, including the extra bytes.
    if (row.result < kLinkReadLinkInfoFailed && row.result != kLinkOK)
        ExpectRecords(mApp, Records{}, Records{}, Records{}, Records{});
}

INSTANTIATE_TEST_SUITE_P(Steps, GetStatusFailureTest, ::testing::ValuesIn(kFailureRows),
                         NameOf<FailureRow>);

TEST_F(KolvexUserClientAppTest, NoDriverGivesFourAndLeavesEverythingAsItWas) {
    // A fresh registry with nothing published, so the lookup finds no service.
    mRegistry = std::make_shared<IOLocalRegistry>();
    IOSetRegistry(mRegistry);
    // Set to 1 to check that a poll without a service does not clear the flag.
    AboutNoCardDisplay = 1;
    int outStatus = -1;
    EXPECT_EQ(mApp.GetStatus(&outStatus), kLinkNoService);
    EXPECT_EQ(outStatus, 0);
    EXPECT_EQ(AboutNoCardDisplay, 1);
    ExpectRecords(mApp, Records{}, Records{}, Records{}, Records{});
}

TEST_F(KolvexUserClientAppTest, SuccessfulReadFillsEveryField) {
    int outStatus = -1;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    EXPECT_EQ(outStatus, 0);
    // A freshly built copy of SetUp's records, expected in all four places.
    const Records records = MakeRecords(0x10);
    ExpectRecords(mApp, records, records, records, records);
}

// A failed read keeps that record and the later ones from the last exchange that read them.
struct PartialReadRow {
    UInt32 failing;
    int newRecords; // link, device, version, traffic: how many hold the second exchange's values
};

void PrintTo(const PartialReadRow& row, std::ostream* out) {
    *out << "method " << row.failing;
}

class PartialReadTest : public KolvexUserClientAppTest,
                        public ::testing::WithParamInterface<PartialReadRow> {};

TEST_P(PartialReadTest, KeepsTheRecordsReadBeforeTheFailure) {
    const Records first = MakeRecords(0x10);
    const Records second = MakeRecords(0x60);
    // The first exchange reads seed 0x10's records.
    int outStatus = 0;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    // The second exchange serves seed 0x60's records with one read failing.
    Serve(second);
    mRegistry->FailMethod(GetParam().failing);
    EXPECT_NE(mApp.GetStatus(&outStatus), kLinkOK);
    const int n = GetParam().newRecords;
    // Records before the failing one hold the second exchange. For example, failing
    // MethodReadVersionInfo gives n = 2: link and device are second, version and traffic first. No
    // row reaches traffic, so it stays first.
    ExpectRecords(mApp, n > 0 ? second : first, n > 1 ? second : first, n > 2 ? second : first,
                  first);
}

INSTANTIATE_TEST_SUITE_P(Reads, PartialReadTest,
                         ::testing::Values(PartialReadRow{MethodReadLinkInfo, 0},
                                           PartialReadRow{MethodReadDeviceInfo, 1},
                                           PartialReadRow{MethodReadVersionInfo, 2},
                                           PartialReadRow{MethodReadTraffic, 3}));

TEST_F(KolvexUserClientAppTest, FieldsAreTakenAsTheyCome) {
    // Before any exchange the field reads as an empty string.
    EXPECT_STREQ(mApp.driverVersion, "");
    DeviceInfoRecord device{};
    // Twelve characters fill the record's field with no zero byte; STREQ still works because the
    // app's extra byte ends the string.
    std::memcpy(device.driverVersion, "V12345678901", 12);
    TrafficRecord traffic{};
    traffic.linkStatus = 7;
    mRegistry->SetMethodStructure(MethodReadDeviceInfo, BytesOf(device));
    mRegistry->SetMethodStructure(MethodReadTraffic, BytesOf(traffic));
    int outStatus = 0;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    EXPECT_STREQ(mApp.driverVersion, "V12345678901");
    EXPECT_EQ(mApp.linkStatus, 7);
}

// The driver's reported size is not looked at; what it did not send reads as zero.
TEST_F(KolvexUserClientAppTest, ShortStructureLeavesTheRestZero) {
    const Records records = MakeRecords(0x10);
    // Five of LinkInfoRecord's 40 bytes are served.
    mRegistry->SetMethodStructure(MethodReadLinkInfo, {0x01, 0x02, 0x03, 0x04, 0x05});
    int outStatus = 0;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    LinkInfoRecord expected{};
    std::memcpy(&expected, "\x01\x02\x03\x04\x05", 5);
    EXPECT_EQ(BytesOf(FieldsOf(mApp).link), BytesOf(expected));
    // The other reads are unaffected and still carry SetUp's records.
    EXPECT_EQ(BytesOf(FieldsOf(mApp).traffic), BytesOf(records.traffic));
}

struct ClassNameRow {
    const char* name;
    std::vector<std::pair<std::string, std::string>> published;
    std::string usedService;
};

void PrintTo(const ClassNameRow& row, std::ostream* out) {
    *out << row.name;
}

class ClassNameTest : public KolvexUserClientAppTest,
                      public ::testing::WithParamInterface<ClassNameRow> {};

TEST_P(ClassNameTest, UsesThePreferredService) {
    // A fresh registry, so that only the row's services are published.
    mRegistry = std::make_shared<IOLocalRegistry>();
    IOSetRegistry(mRegistry);
    Serve(MakeRecords(0x10));
    for (const auto& [className, service] : GetParam().published)
        mRegistry->Publish(className, service);
    int outStatus = 0;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    ASSERT_EQ(mRegistry->ConnectionsOpened(), 1);
    // The first recorded call is MethodOpen on the chosen service, so its service names the one
    // used.
    EXPECT_EQ(mRegistry->Calls().front().service, GetParam().usedService);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ClassNameTest,
    ::testing::Values(ClassNameRow{"FirstOnly", {{"dunmere_Kolvex", "a"}}, "a"},
                      ClassNameRow{"SecondOnly", {{"halvorn_KolvexModemType", "b"}}, "b"},
                      ClassNameRow{"BothPreferFirst",
                                   {{"halvorn_KolvexModemType", "b"}, {"dunmere_Kolvex", "a"}},
                                   "a"},
                      ClassNameRow{"FirstServiceOfTheName",
                                   {{"dunmere_Kolvex", "a1"}, {"dunmere_Kolvex", "a2"}},
                                   "a1"}),
    NameOf<ClassNameRow>);

TEST_F(KolvexUserClientAppTest, ReleasesLookupsAndServiceBeforeCallingTheDriver) {
    int outStatus = 0;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    IOLiveCounts whileCalling;
    // While any driver method runs, only the one connection may be live; lookups and service
    // objects are already released.
    whileCalling.connections = 1;
    for (const IOLocalCall& call : mRegistry->Calls())
        EXPECT_EQ(call.liveCounts, whileCalling) << "method " << call.request.selector;
}

TEST_F(KolvexUserClientAppTest, StartUpSettingsGoOnTheirOwnConnectionOnce) {
    // Raising the flag makes this poll send the settings first and clear the flag.
    AboutNoCardDisplay = 1;
    int outStatus = 0;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    EXPECT_EQ(AboutNoCardDisplay, 0);
    // Connection 1 is the poll's, opened first and used only after the settings.
    EXPECT_EQ(mRegistry->Selectors(2),
              (Selectors{MethodOpen, MethodWriteSetting, MethodWriteSetting, MethodWriteSetting,
                         MethodWriteSetting, MethodWriteSetting, MethodClose}));
    EXPECT_EQ(mRegistry->Selectors(1), kFullRead);
    // Connection 2, the settings one, makes the first call, while connection 1 is still open.
    EXPECT_EQ(mRegistry->Calls().front().connection, 2);
    EXPECT_EQ(mRegistry->Calls().front().liveCounts.connections, 2);
    const std::vector<SettingRecord> writes = SettingWrites();
    const std::vector<std::pair<SInt32, SInt32>> expected{
        {1, 1000}, {2, 0}, {3, 1000}, {4, 0}, {5, 1000}};
    ASSERT_EQ(writes.size(), expected.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(std::make_pair(writes[i].item, writes[i].value), expected[i]) << "write " << i;
    }
    for (const IOLocalCall& call : mRegistry->Calls()) {
        if (call.request.selector == MethodWriteSetting) {
            // Each setting write carries the scalar input 1 beside its structure.
            EXPECT_EQ(call.request.scalarInput, std::vector<SInt32>{1});
        }
    }

    // The following polls send nothing, until the flag is back at 1.
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    // Two connections from the first poll and one from this poll, so no settings were sent.
    EXPECT_EQ(mRegistry->ConnectionsOpened(), 3);
    EXPECT_EQ(SettingWrites().size(), 5u);
    AboutNoCardDisplay = 1;
    ASSERT_EQ(mApp.GetStatus(&outStatus), kLinkOK);
    // Five earlier writes and five from this poll.
    EXPECT_EQ(SettingWrites().size(), 10u);
    EXPECT_EQ(AboutNoCardDisplay, 0);
}

TEST_F(KolvexUserClientAppTest, FailedWriteEndsTheSettingsAndThePoll) {
    // The third MethodWriteSetting call fails, so the writes stop after the third one.
    mRegistry->FailMethod(MethodWriteSetting, 3);
    int outStatus = -1;
    // SetAllStatus returns kLinkOK even though a write failed; the failure shows in outStatus.
    EXPECT_EQ(mApp.SetAllStatus(&outStatus, 1000), kLinkOK);
    EXPECT_EQ(outStatus, 1);
    EXPECT_EQ(mRegistry->Selectors(1),
              (Selectors{MethodOpen, MethodWriteSetting, MethodWriteSetting, MethodWriteSetting,
                         MethodClose}));
    ASSERT_EQ(SettingWrites().size(), 3u);
    EXPECT_EQ(SettingWrites()[1].item, 2);

    AboutNoCardDisplay = 1;
    // The poll opens its connection, 2, first, then runs the settings on connection 3; when they
    // fail, it closes connection 2 unused and reports kLinkSettingsFailed.
    EXPECT_EQ(mApp.GetStatus(&outStatus), kLinkSettingsFailed);
    EXPECT_EQ(outStatus, 0);
    EXPECT_EQ(AboutNoCardDisplay, 0);
    // Connection 2 is the poll's: closed without MethodOpen.
    EXPECT_EQ(mRegistry->Selectors(2), Selectors{});
    EXPECT_EQ(mRegistry->Selectors(3).front(), MethodOpen);
}

TEST_F(KolvexUserClientAppTest, SettingsThatCannotOpenFailThePoll) {
    // MethodOpen fails on every connection, so the settings never reach a write.
    mRegistry->FailMethod(MethodOpen);
    int outStatus = -1;
    EXPECT_EQ(mApp.SetAllStatus(&outStatus, 1000), kLinkMethodOpenFailed);
    EXPECT_EQ(outStatus, 0);
    AboutNoCardDisplay = 1;
    // The poll reports the settings' failure, not its own MethodOpen failure.
    EXPECT_EQ(mApp.GetStatus(&outStatus), kLinkSettingsFailed);
    EXPECT_EQ(outStatus, 0);
}

TEST_F(KolvexUserClientAppTest, OpenAndCloseExamplesMakeOneCallEach) {
    // The example call with argument 0 returns something other than KERN_SUCCESS.
    EXPECT_NE(mApp.MyUserClientOpenExample(0), KERN_SUCCESS);
    mRegistry->FailMethod(MethodClose);
    int outStatus = 0;
    mApp.GetStatus(&outStatus);
    // MethodClose is the poll's last call even when it fails, and it is sent scalar-in scalar-out
    // with no inputs.
    const IOLocalCall& close = mRegistry->Calls().back();
    EXPECT_EQ(close.request.selector, MethodClose);
    EXPECT_EQ(close.request.form, IOMethodForm::kScalarIScalarO);
    EXPECT_TRUE(close.request.scalarInput.empty());
}

} // namespace
