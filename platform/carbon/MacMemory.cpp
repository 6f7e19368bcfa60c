/*
 * Each handle is a malloc'd master pointer to a calloc'd block, and a mutex-guarded registry maps
 * every live handle to the size it was given, so each call checks its handle there before touching
 * memory. Every call records its outcome in a per-thread error that MemError reads. The hook hears
 * of each handle made or disposed of while the registry lock is held.
 */
#include "platform/carbon/MacMemory.h"

#include "platform/carbon/MacMemoryHook.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// Constant-initialized, so it is ready even for handles made during other objects' dynamic
// initialization.
constinit LiveObjectHook gHandleHook;

// Every live handle and the size of its block, so a stale or foreign handle is refused.
struct HandleRegistry {
    std::mutex mutex;
    // Holds the size asked for, which may be 0 even though the block then holds one byte.
    std::unordered_map<Handle, Size> sizes;
};

// Never destroyed, so handles freed by other objects' destructors at exit still find it.
HandleRegistry& Registry() {
    static auto* registry = new HandleRegistry;
    return *registry;
}

// Per thread, so MemError reports the calling thread's own last call.
thread_local OSErr sMemError = noErr;

// malloc(0) may return nullptr; a live block always has an address.
std::size_t BlockBytes(Size size) {
    return size > 0 ? std::size_t(size) : 1;
}

} // namespace

void InitializeHeap(short /*moreMasters*/) {
    sMemError = noErr;
}

Handle NewHandle(Size byteCount) {
    if (byteCount < 0) {
        sMemError = memFullErr;
        return nullptr;
    }
    char* block = static_cast<char*>(std::calloc(1, BlockBytes(byteCount)));
    // The master pointer is only allocated once the block exists; if either allocation fails,
    // freeing block covers both cases, since freeing nullptr does nothing.
    Handle master = block != nullptr ? static_cast<Handle>(std::malloc(sizeof(char*))) : nullptr;
    if (master == nullptr) {
        std::free(block);
        sMemError = memFullErr;
        return nullptr;
    }
    *master = block;
    HandleRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.sizes.emplace(master, byteCount);
    HandleHook().Made();
    sMemError = noErr;
    return master;
}

void DisposeHandle(Handle h) {
    if (h == nullptr) {
        sMemError = nilHandleErr;
        return;
    }
    HandleRegistry& registry = Registry();
    {
        std::lock_guard lock(registry.mutex);
        // Zero erased means the handle was never made here or was already disposed of; nothing is
        // freed then.
        if (registry.sizes.erase(h) == 0) {
            sMemError = memWZErr;
            return;
        }
        HandleHook().Freed();
    }
    // Freed outside the lock: once erased, no other call can find h.
    std::free(*h);
    std::free(h);
    sMemError = noErr;
}

Size GetHandleSize(Handle h) {
    if (h == nullptr) {
        sMemError = nilHandleErr;
        return 0;
    }
    HandleRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.sizes.find(h);
    if (found == registry.sizes.end()) {
        sMemError = memWZErr;
        return 0;
    }
    sMemError = noErr;
    return found->second;
}

void SetHandleSize(Handle h, Size newSize) {
    if (h == nullptr) {
        sMemError = nilHandleErr;
        return;
    }
    if (newSize < 0) {
        sMemError = paramErr;
        return;
    }
    HandleRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.sizes.find(h);
    if (found == registry.sizes.end()) {
        sMemError = memWZErr;
        return;
    }
    // Done under the lock so no other call on h sees the old block; on failure the old block and
    // its recorded size stay as they were.
    char* block = static_cast<char*>(std::realloc(*h, BlockBytes(newSize)));
    if (block == nullptr) {
        sMemError = memFullErr;
        return;
    }
    // Growing zero-fills the new tail as NewHandle does: from 4 to 8, bytes 4 to 7 become 0.
    if (newSize > found->second) {
        std::memset(block + found->second, 0, std::size_t(newSize - found->second));
    }
    *h = block;
    found->second = newSize;
    sMemError = noErr;
}

OSErr MemError() {
    return sMemError;
}

LiveObjectHook& HandleHook() {
    return gHandleHook;
}
