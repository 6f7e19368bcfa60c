/*
 * Keeps the process-wide table from handles to registry objects and ties each object's life to the
 * hook of its kind. Add calls Made and Erase calls Freed on that hook. The four accessor functions
 * hand the same hooks to other code.
 */
#include "platform/iokit/IOObjectTable.h"

#include "platform/iokit/IOKitHooks.h"

namespace {

constinit LiveObjectHook gIOMasterPortHook;
constinit LiveObjectHook gIOIteratorHook;
constinit LiveObjectHook gIOServiceHook;
constinit LiveObjectHook gIOConnectionHook;

// The hook of the object's kind.
LiveObjectHook& HookOf(const IOObject& object) {
    // std::visit needs an overload for every alternative of IOObject, so a new kind of object does
    // not compile until it has a hook here.
    struct Kind {
        LiveObjectHook& operator()(const IOMasterPortObject&) const { return gIOMasterPortHook; }
        LiveObjectHook& operator()(const IOIteratorObject&) const { return gIOIteratorHook; }
        LiveObjectHook& operator()(const IOServiceObject&) const { return gIOServiceHook; }
        LiveObjectHook& operator()(const IOConnectionObject&) const { return gIOConnectionHook; }
    };
    return std::visit(Kind{}, object);
}

} // namespace

IOObjectTable& IOObjectTable::Shared() {
    static IOObjectTable table;
    return table;
}

mach_port_t IOObjectTable::Add(IOObject object) {
    // Handles are not reused, so a stale handle never reaches a newer object.
    const mach_port_t handle = mNextHandle++;
    HookOf(mObjects.emplace(handle, std::move(object)).first->second).Made();
    return handle;
}

// Only Remove calls this, after Find has shown that the handle is live. The hook is told before
// the object is destroyed.
void IOObjectTable::Erase(mach_port_t handle) {
    const auto found = mObjects.find(handle);
    HookOf(found->second).Freed();
    mObjects.erase(found);
}

LiveObjectHook& IOMasterPortHook() {
    return gIOMasterPortHook;
}

LiveObjectHook& IOIteratorHook() {
    return gIOIteratorHook;
}

LiveObjectHook& IOServiceHook() {
    return gIOServiceHook;
}

LiveObjectHook& IOConnectionHook() {
    return gIOConnectionHook;
}
