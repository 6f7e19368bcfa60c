#pragma once
// The registry objects that handles stand for. The IOKit calls run on one thread.

#include "platform/iokit/IORegistryBackend.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct IOMasterPortObject {
    std::shared_ptr<const IORegistryFolder> registry; // what the lookups look in
};

struct IOIteratorObject {
    std::string className;
    std::vector<IOServiceEntry> services;
    std::size_t next = 0;
};

struct IOServiceObject {
    std::string className;
    IOServiceEntry service;
};

struct IOConnectionObject {
    std::unique_ptr<IOUserClient> client;
};

using IOObject =
    std::variant<IOMasterPortObject, IOIteratorObject, IOServiceObject, IOConnectionObject>;

class IOObjectTable {
public:
    static IOObjectTable& Shared();

    mach_port_t Add(IOObject object);

    // Null when the handle is not live or stands for another kind of object.
    template <typename T> T* Find(mach_port_t handle) {
        const auto found = mObjects.find(handle);
        return found == mObjects.end() ? nullptr : std::get_if<T>(&found->second);
    }

    template <typename T> bool Remove(mach_port_t handle) {
        if (!Find<T>(handle)) return false;
        Erase(handle);
        return true;
    }

private:
    void Erase(mach_port_t handle);

    std::map<mach_port_t, IOObject> mObjects;
    mach_port_t mNextHandle = 0x1000;
};
