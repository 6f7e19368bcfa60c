/*
 * Installs a new handler that frees the reserve on the first failed allocation so that operator
 * new can try again. After that, the handler is removed.
 */
#include "platform/powerplant/LGrowZone.h"

#include <new>

LGrowZone::LGrowZone(Size inReserveSize) : mReserve(NewHandle(inReserveSize)) {
    sGrowZone = this;
    std::set_new_handler(&LGrowZone::NewHandler);
}

LGrowZone::~LGrowZone() {
    DisposeHandle(mReserve);
    // A newer zone has taken over, so its pointer and handler are left in place.
    if (sGrowZone != this) return;
    sGrowZone = nullptr;
    std::set_new_handler(nullptr);
}

void LGrowZone::UseReserve() {
    DisposeHandle(mReserve);
    mReserve = nullptr;
    // Without a reserve the next failure throws bad_alloc.
    std::set_new_handler(nullptr);
}

void LGrowZone::NewHandler() {
    if (sGrowZone != nullptr && sGrowZone->HasReserve()) {
        sGrowZone->UseReserve();
        return;
    }
    throw std::bad_alloc();
}
