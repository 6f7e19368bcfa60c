/*
 * Applies the callbacks around a vector: retain as a value enters, release as it leaves or the
 * array is freed; a null hook is skipped.
 */
#include "platform/corefoundation/CFArrayObject.h"

CFArrayObject::CFArrayObject(const CFArrayCallBacks* callBacks)
    : mCallBacks(callBacks != nullptr ? *callBacks : CFArrayCallBacks{}) {}

CFArrayObject::~CFArrayObject() {
    if (mCallBacks.release == nullptr) return;
    for (const void* value : mValues)
        mCallBacks.release(value);
}

void CFArrayObject::Append(const void* value) {
    mValues.push_back(mCallBacks.retain != nullptr ? mCallBacks.retain(value) : value);
}

void CFArrayObject::RemoveAt(std::size_t index) {
    const void* value = mValues[index];
    mValues.erase(mValues.begin() + static_cast<std::ptrdiff_t>(index));
    // Released only after the erase, so the array no longer lists the value when release runs.
    if (mCallBacks.release != nullptr) mCallBacks.release(value);
}
