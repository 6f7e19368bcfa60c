#pragma once
// A memory reserve: when an allocation fails, the reserve is given back once so that the
// allocation can be tried again; after that allocations fail as usual.

#include "platform/carbon/MacMemory.h"

class LGrowZone {
public:
    explicit LGrowZone(Size inReserveSize);
    ~LGrowZone();

    LGrowZone(const LGrowZone&) = delete;
    LGrowZone& operator=(const LGrowZone&) = delete;

    bool HasReserve() const { return mReserve != nullptr; }

private:
    static void NewHandler();
    void UseReserve();

    Handle mReserve;

    static inline LGrowZone* sGrowZone = nullptr;
};
