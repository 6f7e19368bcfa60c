#include "platform/iokit/IOObjectTable.h"

IOObjectTable& IOObjectTable::Shared() {
    static IOObjectTable table;
    return table;
}

mach_port_t IOObjectTable::Add(IOObject object) {
    // Handles are not reused, so a stale handle never reaches a newer object.
    const mach_port_t handle = mNextHandle++;
    mObjects.emplace(handle, std::move(object));
    return handle;
}
