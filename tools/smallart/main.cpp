// Writes every small picture of the game's windows into the folder given.
#include "Pictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: smallart <output folder>\n");
        return 2;
    }
    // Fail before the drawing, not after it.
    if (!std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "smallart: no folder %s\n", argv[1]);
        return 1;
    }
    try {
        std::vector<smallart::Picture> all = smallart::glyphPictures();
        for (auto& p : smallart::scenePictures())
            all.push_back(std::move(p));
        for (const auto& p : all)
            bmp::write(std::string(argv[1]) + "/" + p.name, p.image, p.bitsPerPixel);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "smallart: %s\n", e.what());
        return 1;
    }
    return 0;
}
