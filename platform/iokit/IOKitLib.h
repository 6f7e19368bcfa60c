#pragma once
// The IOKit calls of this platform: master port, service matching and lookup, iterators,
// user-client connections and their method calls. The method calls take their scalars and
// structure as arguments of fixed type; a count of 0 allows a null pointer.

#include "platform/corefoundation/CFDictionary.h"
#include "platform/iokit/IOKitTypes.h"

// The port of the calling task, for IOServiceOpen.
mach_port_t mach_task_self();
// Gives back a master port.
kern_return_t mach_port_deallocate(mach_port_t task, mach_port_t name);

kern_return_t IOMasterPort(mach_port_t bootstrapPort, mach_port_t* masterPort);

// A dictionary that matches the services of one class; null when none can be made. The caller
// owns it until a lookup takes it over.
CFMutableDictionaryRef IOServiceMatching(const char* name);

// Takes over matching and releases it, also when it fails. *existing is 0 on failure.
kern_return_t IOServiceGetMatchingServices(mach_port_t masterPort, CFDictionaryRef matching,
                                           io_iterator_t* existing);

// The next service of the iterator, owned by the caller; 0 when there is none.
io_object_t IOIteratorNext(io_iterator_t iterator);

// Releases an iterator or a service object.
kern_return_t IOObjectRelease(io_object_t object);

kern_return_t IOServiceOpen(io_service_t service, task_port_t owningTask, UInt32 type,
                            io_connect_t* connect);
kern_return_t IOServiceClose(io_connect_t connect);

kern_return_t IOConnectMethodScalarIScalarO(io_connect_t connect, UInt32 index,
                                            IOItemCount scalarInputCount,
                                            IOItemCount scalarOutputCount,
                                            const int* scalarInput = nullptr,
                                            int* scalarOutput = nullptr);

// *structureSize: the size of structureOutput on entry, the bytes the driver wrote on return.
kern_return_t IOConnectMethodScalarIStructureO(io_connect_t connect, UInt32 index,
                                               IOItemCount scalarInputCount,
                                               IOByteCount* structureSize, const int* scalarInput,
                                               void* structureOutput);

kern_return_t IOConnectMethodScalarIStructureI(io_connect_t connect, UInt32 index,
                                               IOItemCount scalarInputCount,
                                               IOByteCount structureSize, const int* scalarInput,
                                               const void* structureInput);
