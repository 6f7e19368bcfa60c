#pragma once
// For tests here and above: the registry objects alive now, so that a test shows an exchange
// left nothing behind.

#include <ostream>

struct IOLiveCounts {
    long masterPorts = 0;
    long cfObjects = 0; // CoreFoundation objects: the matching dictionaries and what they hold
    long iterators = 0;
    long services = 0;
    long connections = 0;

    bool operator==(const IOLiveCounts&) const = default;
};

IOLiveCounts IOKitLiveCounts();

inline std::ostream& operator<<(std::ostream& out, const IOLiveCounts& counts) {
    return out << "{masterPorts " << counts.masterPorts << ", cfObjects " << counts.cfObjects
               << ", iterators " << counts.iterators << ", services " << counts.services
               << ", connections " << counts.connections << "}";
}
