#pragma once
// Pixels in memory that this process shares with a local X server (MIT-SHM, memory passed as a
// descriptor): an area of them goes to a window as a short request that names it, not as the
// pixels themselves, so a painting's areas leave in one write and nothing is copied on the way.
// The server reads them when it handles the request; every painted area is sent after its
// painting, so whatever it reads while a later painting is under way is sent again after it.

#include "platform/windowserver/X11Connection.h"

#include <xcb/shm.h>

#include <cstddef>
#include <memory>

class X11SharedPixels {
public:
    // Null when the server shares no memory with this process (another machine, no MIT-SHM
    // of version 1.2, or it refused the memory).
    static std::unique_ptr<X11SharedPixels> Make(X11Connection& x, std::size_t bytes);
    ~X11SharedPixels();
    X11SharedPixels(const X11SharedPixels&) = delete;
    X11SharedPixels& operator=(const X11SharedPixels&) = delete;

    unsigned char* Data() const { return mData; }
    xcb_shm_seg_t Segment() const { return mSegment; }

private:
    X11SharedPixels(X11Connection& x, unsigned char* data, std::size_t bytes,
                    xcb_shm_seg_t segment);

    X11Connection& mX;
    unsigned char* mData;
    std::size_t mBytes;
    xcb_shm_seg_t mSegment;
};
