// Writes the application's resource file at build time: MakeKolvexResources <output path>.
// The file is written beside the output and moved into place, so that a failed run leaves no
// half-written file and a resource dropped from the definitions does not linger.

#include "resources/KolvexResources.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource file>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::filesystem::path partial = output;
    partial += ".partial";
    try {
        std::filesystem::remove(partial);
        kolvexres::WriteApplicationResources(partial.string());
        std::filesystem::rename(partial, output);
    } catch (const std::exception& error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
