#include "platform/windowserver/X11SharedPixels.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

std::unique_ptr<X11SharedPixels> X11SharedPixels::Make(X11Connection& x, std::size_t bytes) {
    if (bytes == 0 || !x.SharesMemory()) return nullptr;
    const int fd = memfd_create("kolvex-pixels", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* data = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0)
        data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    // Asked once a canvas size: a server that refuses is not asked again.
    xcb_connection_t* c = x.Get();
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    // xcb closes the descriptor once it is sent; the mapping stays.
    xcb_generic_error_t* refused =
        xcb_request_check(c, xcb_shm_attach_fd_checked(c, segment, fd, 1));
    if (refused != nullptr) {
        std::free(refused);
        munmap(data, bytes);
        x.StopSharingMemory();
        return nullptr;
    }
    return std::unique_ptr<X11SharedPixels>(
        new X11SharedPixels(x, static_cast<unsigned char*>(data), bytes, segment));
}

X11SharedPixels::X11SharedPixels(X11Connection& x, unsigned char* data, std::size_t bytes,
                                 xcb_shm_seg_t segment)
    : mX(x), mData(data), mBytes(bytes), mSegment(segment) {}

X11SharedPixels::~X11SharedPixels() {
    // The server lets go after the requests that read the memory; ours can go now.
    xcb_shm_detach(mX.Get(), mSegment);
    munmap(mData, mBytes);
}
