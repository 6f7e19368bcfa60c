/*
 * Counts references for every object of this layer and tells a shared hook when a counted object
 * is made or freed; immortal objects skip both.
 */
#include "platform/corefoundation/CFObject.h"

#include "platform/corefoundation/CFObjectHook.h"

#include <functional>

namespace {
constinit LiveObjectHook gCFObjectHook;
}

CFObject::CFObject(Lifetime lifetime) : mImmortal(lifetime == Lifetime::kImmortal) {
    if (!mImmortal) gCFObjectHook.Made();
}

CFObject::~CFObject() {
    if (!mImmortal) gCFObjectHook.Freed();
}

CFHashCode CFObject::Hash() const {
    return std::hash<const void*>{}(this);
}

void CFObject::Retain() const {
    if (!mImmortal) ++mRetainCount;
}

void CFObject::Release() const {
    if (mImmortal) return;
    // A count starts at 1, so one Release after creation frees the object.
    if (--mRetainCount == 0) delete this;
}

LiveObjectHook& CFObjectHook() {
    return gCFObjectHook;
}
