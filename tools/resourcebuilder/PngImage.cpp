/*
 * Reads a PNG file with libpng's simplified API, asking for 8-bit RGBA so that every colour type
 * comes back at four bytes a pixel.
 */
#include "tools/resourcebuilder/PngImage.h"

#include <png.h>
#include <stdexcept>

PngImage ReadPngImage(const std::string& inPath) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, inPath.c_str()) == 0)
        throw std::runtime_error(inPath + ": " + image.message);
    image.format = PNG_FORMAT_RGBA;
    PngImage read;
    read.width = int(image.width);
    read.height = int(image.height);
    // The read was begun, so its libpng state is freed before a failed allocation propagates.
    try {
        read.rgba.resize(PNG_IMAGE_SIZE(image));
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    if (png_image_finish_read(&image, nullptr, read.rgba.data(), 0, nullptr) == 0)
        throw std::runtime_error(inPath + ": " + image.message);
    return read;
}
