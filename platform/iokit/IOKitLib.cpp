/*
 * Implements the IOKit calls over a shared handle table and the current registry. IOMasterPort, a
 * lookup, IOIteratorNext and IOServiceOpen each add an object of their own kind to the table and
 * return its handle. Each handle kind is removed only by its matching call: mach_port_deallocate,
 * IOObjectRelease or IOServiceClose. A lookup needs a master port, and an open needs a service
 * handle. The method calls check their buffers, build an IOMethodRequest, run it through the
 * connection's client, and copy back only replies that fit the request.
 */
#include "platform/iokit/IOKitLib.h"

#include "platform/corefoundation/CFString.h"
#include "platform/iokit/IOObjectTable.h"

#include <algorithm>
#include <cstring>

namespace {

// The only task port that mach_port_deallocate and IOServiceOpen accept.
constexpr mach_port_t kTaskSelf = 0x0103;
// Found once: every matching dictionary holds it.
CFStringRef ProviderClassKey() {
    // The static local is made on the first call and kept for the life of the program, so callers
    // never release it.
    static const CFStringRef key = CFSTR("IOProviderClass");
    return key;
}

IOObjectTable& Table() {
    return IOObjectTable::Shared();
}

// The class name a matching dictionary asks for; empty when it holds none.
std::string ProviderClass(CFDictionaryRef matching) {
    const void* value = CFDictionaryGetValue(matching, ProviderClassKey());
    if (!value || CFGetTypeID(value) != CFStringGetTypeID()) return {};
    // A name that does not fit 127 bytes of UTF-8 makes the conversion fail and gives an empty
    // name, which the lookup refuses.
    char name[128];
    if (!CFStringGetCString(static_cast<CFStringRef>(value), name, sizeof name,
                            kCFStringEncodingUTF8))
        return {};
    return name;
}

bool ScalarsReadable(IOItemCount count, const int* scalars) {
    // The count is capped at kIOMaxScalarCount, and a null pointer is allowed only with a count of
    // 0.
    return count <= kIOMaxScalarCount && (count == 0 || scalars);
}

IOMethodRequest MakeRequest(UInt32 index, IOMethodForm form, IOItemCount scalarInputCount,
                            const int* scalarInput) {
    IOMethodRequest request;
    request.selector = index;
    request.form = form;
    if (scalarInputCount > 0)
        request.scalarInput.assign(scalarInput, scalarInput + scalarInputCount);
    return request;
}

// Runs the call on the connection; a reply that does not fit the request is an error.
kern_return_t Call(io_connect_t connect, const IOMethodRequest& request, IOMethodReply& reply) {
    IOConnectionObject* connection = Table().Find<IOConnectionObject>(connect);
    // A closed or released handle, or one of another kind, is no longer found as a connection and
    // gives KERN_INVALID_ARGUMENT.
    if (!connection) return KERN_INVALID_ARGUMENT;
    reply = connection->client->CallMethod(request);
    if (reply.result != KERN_SUCCESS) return reply.result;
    // A mismatched reply returns an error before any caller copies from it, so the caller's
    // buffers stay untouched.
    return ReplyFitsRequest(reply, request) ? KERN_SUCCESS : kIOReturnIPCError;
}

} // namespace

mach_port_t mach_task_self() {
    return kTaskSelf;
}

kern_return_t mach_port_deallocate(mach_port_t task, mach_port_t name) {
    // Only master ports are given back here. Iterator, service and connection handles are refused.
    if (task != kTaskSelf || !Table().Remove<IOMasterPortObject>(name))
        return KERN_INVALID_ARGUMENT;
    return KERN_SUCCESS;
}

kern_return_t IOMasterPort(mach_port_t bootstrapPort, mach_port_t* masterPort) {
    if (!masterPort) return KERN_INVALID_ARGUMENT;
    *masterPort = MACH_PORT_NULL;
    // *masterPort is already null, so every failure after the pointer check leaves MACH_PORT_NULL.
    if (bootstrapPort != MACH_PORT_NULL) return KERN_INVALID_ARGUMENT;
    IOMasterPortObject port;
    if (const kern_return_t result = IOCurrentRegistry().OpenMasterPort(port.registry);
        result != KERN_SUCCESS)
        return result;
    *masterPort = Table().Add(std::move(port));
    return KERN_SUCCESS;
}

CFMutableDictionaryRef IOServiceMatching(const char* name) {
    if (!name || !IOCurrentRegistry().CanMatch(name)) return nullptr;
    CFStringRef className =
        CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    if (!className) return nullptr;
    CFMutableDictionaryRef matching = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The dictionary uses the CFType callbacks and retains the class name, so the local reference
    // is released right after.
    CFDictionaryAddValue(matching, ProviderClassKey(), className);
    CFRelease(className);
    return matching;
}

kern_return_t IOServiceGetMatchingServices(mach_port_t masterPort, CFDictionaryRef matching,
                                           io_iterator_t* existing) {
    std::string className;
    // The class name is copied out and the dictionary released before any other check, so every
    // path, failing ones included, consumes it.
    if (matching) {
        className = ProviderClass(matching);
        CFRelease(matching);
    }
    if (!existing) return KERN_INVALID_ARGUMENT;
    *existing = 0;
    const IOMasterPortObject* port = Table().Find<IOMasterPortObject>(masterPort);
    // A dictionary without a usable IOProviderClass string leaves the name empty and is refused
    // like a bad port.
    if (!port || className.empty()) return KERN_INVALID_ARGUMENT;

    IOIteratorObject iterator;
    iterator.className = className;
    if (const kern_return_t result =
            IOCurrentRegistry().FindServices(port->registry.get(), className, iterator.services);
        result != KERN_SUCCESS)
        return result;
    *existing = Table().Add(std::move(iterator));
    return KERN_SUCCESS;
}

io_object_t IOIteratorNext(io_iterator_t iterator) {
    IOIteratorObject* found = Table().Find<IOIteratorObject>(iterator);
    if (!found || found->next >= found->services.size()) return 0;
    // next advances past the service just handed out, so each service comes once. Every call adds
    // a new service handle, which the caller must release.
    IOServiceObject service{found->className, found->services[found->next++]};
    return Table().Add(std::move(service));
}

kern_return_t IOObjectRelease(io_object_t object) {
    // Tries the iterator kind first, then the service kind. A connection or master port matches
    // neither and is refused.
    if (Table().Remove<IOIteratorObject>(object) || Table().Remove<IOServiceObject>(object))
        return KERN_SUCCESS;
    return KERN_INVALID_ARGUMENT;
}

kern_return_t IOServiceOpen(io_service_t service, task_port_t owningTask, UInt32 type,
                            io_connect_t* connect) {
    if (!connect) return KERN_INVALID_ARGUMENT;
    *connect = 0;
    const IOServiceObject* found = Table().Find<IOServiceObject>(service);
    if (!found || owningTask != kTaskSelf) return KERN_INVALID_ARGUMENT;
    // The drivers of this platform offer one kind of user client.
    if (type != 0) return kIOReturnBadArgument;
    IOConnectionObject connection;
    if (const kern_return_t result =
            IOCurrentRegistry().OpenService(found->className, found->service, connection.client);
        result != KERN_SUCCESS)
        return result;
    *connect = Table().Add(std::move(connection));
    return KERN_SUCCESS;
}

kern_return_t IOServiceClose(io_connect_t connect) {
    return Table().Remove<IOConnectionObject>(connect) ? KERN_SUCCESS : KERN_INVALID_ARGUMENT;
}

kern_return_t IOConnectMethodScalarIScalarO(io_connect_t connect, UInt32 index,
                                            IOItemCount scalarInputCount,
                                            IOItemCount scalarOutputCount, const int* scalarInput,
                                            int* scalarOutput) {
    if (!ScalarsReadable(scalarInputCount, scalarInput) ||
        !ScalarsReadable(scalarOutputCount, scalarOutput))
        return kIOReturnBadArgument;
    IOMethodRequest request =
        MakeRequest(index, IOMethodForm::kScalarIScalarO, scalarInputCount, scalarInput);
    request.scalarOutputCount = scalarOutputCount;
    IOMethodReply reply;
    if (const kern_return_t result = Call(connect, request, reply); result != KERN_SUCCESS)
        return result;
    if (scalarOutputCount > 0) {
        // Zero-filling first means slots that the reply leaves unwritten read 0. The copy relies
        // on Call having accepted the reply as fitting the request.
        std::fill(scalarOutput, scalarOutput + scalarOutputCount, 0);
        std::copy(reply.scalarOutput.begin(), reply.scalarOutput.end(), scalarOutput);
    }
    return KERN_SUCCESS;
}

kern_return_t IOConnectMethodScalarIStructureO(io_connect_t connect, UInt32 index,
                                               IOItemCount scalarInputCount,
                                               IOByteCount* structureSize, const int* scalarInput,
                                               void* structureOutput) {
    if (!ScalarsReadable(scalarInputCount, scalarInput) || !structureSize ||
        *structureSize > kIOMaxStructureSize || (*structureSize > 0 && !structureOutput))
        return kIOReturnBadArgument;
    IOMethodRequest request =
        MakeRequest(index, IOMethodForm::kScalarIStructureO, scalarInputCount, scalarInput);
    // On entry, *structureSize is the caller's capacity. The request carries it so that Call can
    // refuse a longer reply.
    request.structureOutputSize = *structureSize;
    IOMethodReply reply;
    if (const kern_return_t result = Call(connect, request, reply); result != KERN_SUCCESS)
        return result;
    if (!reply.structureOutput.empty())
        std::memcpy(structureOutput, reply.structureOutput.data(), reply.structureOutput.size());
    *structureSize = IOByteCount(reply.structureOutput.size());
    return KERN_SUCCESS;
}

kern_return_t IOConnectMethodScalarIStructureI(io_connect_t connect, UInt32 index,
                                               IOItemCount scalarInputCount,
                                               IOByteCount structureSize, const int* scalarInput,
                                               const void* structureInput) {
    if (!ScalarsReadable(scalarInputCount, scalarInput) || structureSize > kIOMaxStructureSize ||
        (structureSize > 0 && !structureInput))
        return kIOReturnBadArgument;
    IOMethodRequest request =
        MakeRequest(index, IOMethodForm::kScalarIStructureI, scalarInputCount, scalarInput);
    const auto* bytes = static_cast<const UInt8*>(structureInput);
    if (structureSize > 0) request.structureInput.assign(bytes, bytes + structureSize);
    IOMethodReply reply;
    // Nothing comes back to the caller but the result; the reply only serves Call's checks.
    return Call(connect, request, reply);
}
