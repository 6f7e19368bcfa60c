/*
 * Each CFArray call checks its arguments and hands the work to CFArrayObject, which applies the
 * callbacks. A bad index, a null array or a negative count gives null, zero or no change.
 */
#include "platform/corefoundation/CFArray.h"

#include "platform/corefoundation/CFArrayObject.h"

// Retains with CFRetain and releases with CFRelease, so an array of CF objects owns a reference to
// each one.
const CFArrayCallBacks kCFTypeArrayCallBacks = {CFRetain, CFRelease, CFEqual};

namespace {
// A null array has no valid index.
bool ValidIndex(CFArrayRef array, CFIndex index) {
    return array != nullptr && index >= 0 &&
           static_cast<std::size_t>(index) < array->Values().size();
}
} // namespace

CFTypeID CFArrayGetTypeID() {
    return kCFArrayTypeID;
}

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks) {
    // A negative count, or values missing for a positive count, gives null; count 0 with null
    // values gives an empty array.
    if (count < 0 || (count > 0 && values == nullptr)) return nullptr;
    auto* array = new CFArrayObject(callBacks);
    for (CFIndex i = 0; i < count; ++i)
        array->Append(values[i]);
    return array;
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks) {
    if (capacity < 0) return nullptr;
    return new CFArrayObject(callBacks);
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFArrayRef array) {
    if (capacity < 0 || array == nullptr) return nullptr;
    // The copy takes the source's callbacks, so with kCFTypeArrayCallBacks each value gains one
    // more retain.
    auto* copy = new CFArrayObject(&array->CallBacks());
    for (const void* value : array->Values())
        copy->Append(value);
    return copy;
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    return array == nullptr ? 0 : static_cast<CFIndex>(array->Values().size());
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    return ValidIndex(array, index) ? array->Values()[static_cast<std::size_t>(index)] : nullptr;
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value) {
    if (array != nullptr) array->Append(value);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index) {
    if (ValidIndex(array, index)) array->RemoveAt(static_cast<std::size_t>(index));
}
