#pragma once
// Basic types of the IOKit layer: kernel results, ports and the handles of registry objects.
// Every handle is a small non-zero number; 0 is never a live object.

#include "platform/carbon/CarbonTypes.h"

using kern_return_t = int;
using mach_port_t = unsigned int;
using task_port_t = mach_port_t;
using io_object_t = mach_port_t;
using io_service_t = io_object_t;
using io_iterator_t = io_object_t;
using io_connect_t = io_object_t;
using IOItemCount = UInt32;
using IOByteCount = UInt32;

inline constexpr mach_port_t MACH_PORT_NULL = 0;

inline constexpr kern_return_t KERN_SUCCESS = 0;
inline constexpr kern_return_t KERN_INVALID_ARGUMENT = 4;

// Results of registry and user-client calls. The values only need to be distinct and non-zero.
// A general failure; a call without resources; an invalid handle, count or size; a method the
// driver does not offer.
inline constexpr kern_return_t kIOReturnError = int(0xE00002BC);
inline constexpr kern_return_t kIOReturnNoMemory = int(0xE00002BD);
inline constexpr kern_return_t kIOReturnBadArgument = int(0xE00002C2);
inline constexpr kern_return_t kIOReturnUnsupported = int(0xE00002C7);
// No driver answers at the service; the registry folder is not private.
inline constexpr kern_return_t kIOReturnNoDevice = int(0xE00002C0);
inline constexpr kern_return_t kIOReturnNotPermitted = int(0xE00002E2);
// The reply made no sense; the driver did not answer in time; it went away during the call.
inline constexpr kern_return_t kIOReturnIPCError = int(0xE00002CA);
inline constexpr kern_return_t kIOReturnTimeout = int(0xE00002D6);
inline constexpr kern_return_t kIOReturnNotResponding = int(0xE00002ED);
