/*
 * Keeps every live ICInstance in a set, so ICStop and ICLaunchURL turn away a null, stopped or
 * unknown pointer with paramErr instead of using it. gICInstanceHook is told of each instance made
 * and freed. ICLaunchURL checks its arguments, finds the URL in the text and selection, and starts
 * the opener with the encoded URL. Only on success does it move the selection onto that URL.
 */
#include "platform/internetconfig/InternetConfig.h"

#include "platform/internetconfig/InternetConfigHook.h"
#include "platform/internetconfig/URLOpener.h"
#include "platform/internetconfig/URLText.h"

#include <unordered_set>

struct ICInstanceRecord {
    OSType signature;
};

namespace {

constinit LiveObjectHook gICInstanceHook;

std::unordered_set<ICInstance>& Instances() {
    // The set is allocated once and never destroyed, so it still exists for calls made while
    // static objects are being destroyed.
    static auto* instances = new std::unordered_set<ICInstance>;
    return *instances;
}

bool IsInstance(ICInstance inst) {
    return inst != nullptr && Instances().contains(inst);
}

} // namespace

OSStatus ICStart(ICInstance* inst, OSType signature) {
    if (inst == nullptr) return paramErr;
    *inst = new ICInstanceRecord{signature};
    Instances().insert(*inst);
    ICInstanceHook().Made();
    return noErr;
}

OSStatus ICStop(ICInstance inst) {
    if (!IsInstance(inst)) return paramErr;
    Instances().erase(inst);
    delete inst;
    ICInstanceHook().Freed();
    return noErr;
}

OSStatus ICLaunchURL(ICInstance inst, ConstStr255Param hint, const void* data, long len,
                     long* selStart, long* selEnd) {
    // Example: with len 11, a selection of 3 to 2 fails on *selStart > *selEnd, and one of 0 to 12
    // fails on *selEnd > len.
    if (!IsInstance(inst) || data == nullptr || selStart == nullptr || selEnd == nullptr ||
        len < 0 || *selStart < 0 || *selStart > *selEnd || *selEnd > len)
        return paramErr;
    const std::string_view text(static_cast<const char*>(data), std::size_t(len));
    const std::string_view scheme = hint != nullptr ? PascalStringView(hint) : std::string_view();
    const auto found = FindURL(text, std::size_t(*selStart), std::size_t(*selEnd), scheme);
    if (!found) return icNoURLErr;
    const OSStatus result = StartURLOpener(EncodeURLForOpener(found->url));
    // On every failure path, the caller's selection is left as given.
    if (result != noErr) return result;
    *selStart = long(found->start);
    *selEnd = long(found->end);
    return noErr;
}

LiveObjectHook& ICInstanceHook() {
    return gICInstanceHook;
}
