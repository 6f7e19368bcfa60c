/*
 * Each function maps a CFTypeRef to its CFObject and forwards the call, giving 0 or doing nothing
 * for null.
 */
#include "platform/corefoundation/CFBase.h"

#include "platform/corefoundation/CFObject.h"

CFTypeRef CFRetain(CFTypeRef object) {
    if (object != nullptr) CFObject::From(object)->Retain();
    return object;
}

void CFRelease(CFTypeRef object) {
    if (object != nullptr) CFObject::From(object)->Release();
}

CFIndex CFGetRetainCount(CFTypeRef object) {
    return object == nullptr ? 0 : CFObject::From(object)->RetainCount();
}

CFTypeID CFGetTypeID(CFTypeRef object) {
    return object == nullptr ? 0 : CFObject::From(object)->TypeID();
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
    // Identity is checked first, so two nulls are equal and an object equals itself without
    // calling Equal.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    const CFObject* left = CFObject::From(a);
    const CFObject* right = CFObject::From(b);
    // Equal is reached only for two objects with the same type ID.
    return left->TypeID() == right->TypeID() && left->Equal(*right);
}

CFHashCode CFHash(CFTypeRef object) {
    return object == nullptr ? 0 : CFObject::From(object)->Hash();
}
