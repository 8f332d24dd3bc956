// Writes the board background back.bmp and the sprite sheet tiles.bmp into the folder given.
#include "Art.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (!std::filesystem::is_directory(dir)) {  // before the drawing, which takes a while
        std::fprintf(stderr, "no such folder: %s\n", dir.c_str());
        return 1;
    }
    try {
        bmp::write(dir + "/back.bmp", boardart::drawBackground(), 4);
        bmp::write(dir + "/tiles.bmp", boardart::buildTileSheet(), 4);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
