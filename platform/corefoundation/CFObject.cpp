#include "platform/corefoundation/CFObject.h"

#include <functional>

namespace {
CFIndex gLiveCount = 0;
}

CFObject::CFObject(Lifetime lifetime) : mImmortal(lifetime == Lifetime::kImmortal) {
    if (!mImmortal) ++gLiveCount;
}

CFObject::~CFObject() {
    if (!mImmortal) --gLiveCount;
}

CFHashCode CFObject::Hash() const {
    return std::hash<const void*>{}(this);
}

void CFObject::Retain() const {
    if (!mImmortal) ++mRetainCount;
}

void CFObject::Release() const {
    if (mImmortal) return;
    if (--mRetainCount == 0) delete this;
}

CFIndex CFObject::LiveCount() {
    return gLiveCount;
}
