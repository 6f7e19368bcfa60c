/*
 * Answers the simulated driver's method calls. HandleMethod first refuses any selector listed in
 * --fail, then checks each request's form and sizes. It builds the reply from LinkInfoAt,
 * DeviceInfo, VersionInfo or TrafficAt, whose records are copied out byte for byte, while a
 * setting write is checked and passed to the callback given at construction. The records depend
 * only on the options and the seconds passed in, and a value set in the options replaces what the
 * simulation would give.
 */
#include "tools/modemsim/ModemSimulator.h"

#include "driverlink/DriverMethods.h"

#include <cmath>
#include <cstring>

namespace {

// Copies text into a fixed-width field; the rest of the field stays zero.
template <std::size_t N> void PutText(char (&field)[N], std::string_view text) {
    // A text as long as the field fills it with no terminating zero, and a longer one is cut at N.
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

template <typename Record> std::vector<UInt8> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const UInt8*>(&record);
    return {bytes, bytes + sizeof record};
}

// The product is reduced modulo 2^32 before the conversion, and the unsigned sum wraps, so a long
// run rolls the counter over instead of converting an out-of-range double. For example, Grow(1000,
// 80, 2.5) is 1200.
UInt32 Grow(UInt32 start, double perSecond, double seconds) {
    return start + UInt32(std::fmod(perSecond * seconds, 4294967296.0));
}

bool FormIs(const IOMethodRequest& request, IOMethodForm form) {
    return request.form == form;
}

} // namespace

ModemSimulator::ModemSimulator(ModemSimOptions options, SettingWritten settingWritten)
    : mOptions(std::move(options)), mSettingWritten(std::move(settingWritten)) {}

IOMethodReply ModemSimulator::HandleMethod(const IOMethodRequest& request, double seconds) {
    IOMethodReply reply;
    // A read succeeds only in the scalar-in, structure-out form with a buffer at least as large as
    // the record. The reply then holds the record's own size, not the buffer's.
    const auto answerRecord = [&](std::vector<UInt8> record) {
        if (!FormIs(request, IOMethodForm::kScalarIStructureO) ||
            request.structureOutputSize < record.size())
            reply.result = kIOReturnBadArgument;
        else
            reply.structureOutput = std::move(record);
    };
    // Checked before the selector, so a listed method fails even when the request is malformed or
    // unsupported.
    if (mOptions.failingMethods.contains(request.selector)) {
        reply.result = kIOReturnError;
        return reply;
    }
    switch (request.selector) {
    case MethodOpen:
    case MethodClose:
        if (!FormIs(request, IOMethodForm::kScalarIScalarO)) reply.result = kIOReturnBadArgument;
        break;
    case MethodReadLinkInfo:
        answerRecord(BytesOf(LinkInfoAt(seconds)));
        break;
    case MethodReadDeviceInfo:
        answerRecord(BytesOf(DeviceInfo()));
        break;
    case MethodReadVersionInfo:
        answerRecord(BytesOf(VersionInfo()));
        break;
    case MethodReadTraffic:
        answerRecord(BytesOf(TrafficAt(seconds)));
        break;
    case MethodWriteSetting:
        reply.result = WriteSetting(request);
        break;
    default:
        reply.result = kIOReturnUnsupported;
    }
    return reply;
}

kern_return_t ModemSimulator::WriteSetting(const IOMethodRequest& request) {
    // Anything but exactly one scalar equal to kWriteSettingScalar and a structure of exactly
    // sizeof(SettingRecord) bytes is refused without calling the callback.
    if (!FormIs(request, IOMethodForm::kScalarIStructureI) || request.scalarInput.size() != 1 ||
        request.scalarInput[0] != kWriteSettingScalar ||
        request.structureInput.size() != sizeof(SettingRecord))
        return kIOReturnBadArgument;
    SettingRecord setting{};
    std::memcpy(&setting, request.structureInput.data(), sizeof setting);
    mSettingWritten(setting);
    return KERN_SUCCESS;
}

SInt32 ModemSimulator::SignalStrengthAt(double seconds) const {
    if (mOptions.fixed.signalStrength) return *mOptions.fixed.signalStrength;
    if (mOptions.dropLink) return 0;
    // Sweeps 100 down to 0 and back in 40 seconds, so every level comes round.
    const double phase = std::fmod(seconds * 5.0, 200.0);
    return SInt32(phase <= 100.0 ? 100.0 - phase : phase - 100.0);
}

LinkInfoRecord ModemSimulator::LinkInfoAt(double seconds) const {
    const ModemFixedValues& fixed = mOptions.fixed;
    const SInt32 strength = SignalStrengthAt(seconds);
    // A fixed strength may lie outside 0 to 100, to show how the application takes it; the
    // link itself is no better than at full strength, nor worse than with none.
    const SInt32 percent = std::clamp(strength, 0, 100);
    const bool live = !mOptions.dropLink;
    LinkInfoRecord record{};
    record.signalStrength = strength;
    // Speeds in kbit/s, higher with a better signal.
    record.linkSpeedUp = fixed.linkSpeedUp.value_or(live ? 256 + 4 * percent : 0);
    record.linkSpeedDown = fixed.linkSpeedDown.value_or(live ? 1024 + 20 * percent : 0);
    // With the link dropped, the total stays at its start of 1000.
    const UInt32 total = fixed.frameTotalCount.value_or(Grow(1000, live ? 80.0 : 0.0, seconds));
    // One frame in 400 is lost at full strength, one in 200 with no signal.
    const UInt32 lost = UInt32(UInt64(total) * UInt64(200 - percent) / 40000);
    record.frameTotalCount = total;
    record.frameOkCount = fixed.frameOkCount.value_or(total - lost);
    // Channel, noise floor (-dBm), transmit power (dBm), lost frames, reserved.
    record.linkInfoOther[0] = 11;
    record.linkInfoOther[1] = 92;
    record.linkInfoOther[2] = 20;
    record.linkInfoOther[3] = lost;
    return record;
}

DeviceInfoRecord ModemSimulator::DeviceInfo() const {
    DeviceInfoRecord record{};
    PutText(record.driverVersion, mOptions.fixed.driverVersion.value_or("2.1.4"));
    PutText(record.deviceText1, "KV-2200");
    PutText(record.deviceText2, "KV22-004217");
    const std::array<UInt8, 6> mac = mOptions.fixed.macAddress.value_or(
        std::array<UInt8, 6>{0x00, 0x0D, 0x4B, 0x7A, 0x21, 0xC3});
    std::memcpy(record.macAddress, mac.data(), mac.size());
    PutText(record.deviceLongText, "Kolvex KV-2200 wireless broadband modem (simulated)");
    PutText(record.deviceText3, "HW rev B");
    PutText(record.deviceText4, "FW 3.12");
    PutText(record.deviceText5, "USB 1.1");
    return record;
}

VersionInfoRecord ModemSimulator::VersionInfo() const {
    VersionInfoRecord record{};
    PutText(record.versionText1, "KV22");
    PutText(record.versionText2, "R3.12");
    const std::string modemDate = mOptions.fixed.modemDate.value_or("061020");
    // Copies exactly six bytes, which the options parser guarantees for a date given on the
    // command line and which the default also has.
    std::memcpy(record.modemDateVersion, modemDate.data(), 6);
    const std::array<UInt8, 2> version =
        mOptions.fixed.modemVersion.value_or(std::array<UInt8, 2>{0x03, 0x12});
    record.modemDateVersion[6] = version[0];
    record.modemDateVersion[7] = version[1];
    PutText(record.driverDate, mOptions.fixed.driverDate.value_or("20061115"));
    return record;
}

TrafficRecord ModemSimulator::TrafficAt(double seconds) const {
    const ModemFixedValues& fixed = mOptions.fixed;
    const double growth = mOptions.dropLink ? 0.0 : 1.0;
    TrafficRecord record{};
    record.byteCountUp = fixed.byteCountUp.value_or(Grow(30000, 9000.0 * growth, seconds));
    record.byteCountDown = fixed.byteCountDown.value_or(Grow(150000, 60000.0 * growth, seconds));
    // Packets up and down.
    record.trafficOther[0] = record.byteCountUp / 512;
    record.trafficOther[1] = record.byteCountDown / 1024;
    record.linkStatus = fixed.linkStatus.value_or(mOptions.dropLink ? 1 : 0);
    return record;
}
