#pragma once
// The common part of every object of this layer. Constants are immortal: retain and release
// leave them alone, and they are not counted as live.

#include "platform/corefoundation/CFBase.h"

class CFObject {
public:
    enum class Lifetime { kCounted, kImmortal };

    explicit CFObject(Lifetime lifetime = Lifetime::kCounted);
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;
    virtual ~CFObject();

    virtual CFTypeID TypeID() const = 0;
    virtual bool Equal(const CFObject& other) const { return this == &other; }
    virtual CFHashCode Hash() const;

    void Retain() const;
    // Frees the object when the last reference goes.
    void Release() const;
    CFIndex RetainCount() const { return mRetainCount; }

    // The object behind a reference handed out by this layer.
    static const CFObject* From(CFTypeRef object) { return static_cast<const CFObject*>(object); }

private:
    mutable CFIndex mRetainCount = 1;
    bool mImmortal;
};

// Type IDs of the kinds of objects.
enum : CFTypeID {
    kCFStringTypeID = 1,
    kCFArrayTypeID,
    kCFDictionaryTypeID,
    kCFBooleanTypeID,
    kCFPropertyListValueTypeID,
};
