/*
 * Writes a DockTileImage as a PNG through libpng's simplified API, once its byte count matches its
 * size and its path opens as a regular file. Each failure returns false with a message in
 * outProblem and leaves no descriptor open.
 */
#include "platform/windowserver/DockTilePng.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteDockTilePng(const DockTileImage& tile, const std::string& path, std::string& outProblem) {
    // A 4×4 tile needs exactly 64 bytes; any other count would have libpng read outside or short
    // of the rows.
    if (tile.IsEmpty() || tile.rgba.size() != std::size_t(tile.width) * tile.height * 4) {
        outProblem = "the Dock tile has no image";
        return false;
    }
    // O_NONBLOCK: a FIFO at path must not hold the screen up; it is refused below.
    const int fd = open(path.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    // With O_NOFOLLOW a symbolic link at path makes open fail, and the reason is reported here.
    if (fd < 0) {
        outProblem = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    // A FIFO or device opened without blocking is refused here before a byte is written.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        outProblem = path + ": not a regular file";
        return false;
    }
    // From here the stream owns fd, so fclose below closes it.
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        outProblem = path + ": " + std::strerror(errno);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(tile.width);
    image.height = png_uint_32(tile.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are packed, width × 4 bytes each.
    const bool written =
        png_image_write_to_stdio(&image, file, 0, tile.rgba.data(), 0, nullptr) != 0;
    // fclose runs even after a failed write, so the descriptor is always released, and it can
    // still report a buffered write that fails.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // A failed encoding has its reason in libpng's message; a failed close in errno.
        outProblem = path + ": " + (written ? std::string(std::strerror(errno)) : image.message);
        return false;
    }
    return true;
}
