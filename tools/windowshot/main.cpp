// Writes the pixels of an X window, as the server on $DISPLAY shows them, to a PNG file.
// Usage: kolvex-windowshot WINDOW-ID FILE.png   (the ID in decimal, or hexadecimal with 0x)

#include "platform/windowserver/X11Capture.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <png.h>
#include <vector>

namespace {

// Expands each 0x00RRGGBB pixel to three bytes and writes an 8-bit RGB PNG. A row stride of 0
// tells libpng the rows are packed, so the buffer holds width times height pixels with no gaps.
bool WritePng(const X11Pixels& pixels, const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width);
    image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb;
    rgb.reserve(pixels.rgb.size() * 3);
    for (const UInt32 pixel : pixels.rgb)
        rgb.insert(rgb.end(), {png_byte(pixel >> 16), png_byte(pixel >> 8), png_byte(pixel)});
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kolvex-windowshot WINDOW-ID FILE.png\n");
        // Exit status 2 marks usage errors, and 1 marks failures while capturing or writing.
        return 2;
    }
    char* end = nullptr;
    // Base 0 lets strtoul read the prefix, so 0x gives hexadecimal; the whole argument must parse,
    // and a window ID of 0 is refused.
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "kolvex-windowshot: not a window ID: %s\n", argv[1]);
        return 2;
    }
    try {
        X11Connection x;
        const X11Pixels pixels = CaptureWindow(x, xcb_window_t(window));
        // A zero width from CaptureWindow means there are no pixels to write.
        if (pixels.width == 0) {
            std::fprintf(stderr, "kolvex-windowshot: window %s shows nothing to capture\n",
                         argv[1]);
            return 1;
        }
        if (!WritePng(pixels, argv[2])) {
            std::fprintf(stderr, "kolvex-windowshot: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kolvex-windowshot: %s\n", error.what());
        return 1;
    }
    return 0;
}
