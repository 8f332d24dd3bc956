// Our BMP files' layout and pixels with the standard library alone, so that a thread may decode
// them before Qt is set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Where an uncompressed bottom-up 1, 4 or 8-bit BMP keeps its parts.
struct TBmpLayout {
    int32_t width = 0, height = 0;
    uint16_t bits = 0;
    uint32_t colours = 0;     // entries of the colour table
    uint32_t pixelOffset = 0;
    size_t rowBytes = 0;      // a stored row, padded to 4 bytes
    int32_t dotsPerMeterX = 0, dotsPerMeterY = 0;
};

// The layout of one of our files; empty for anything else or a damaged file.
std::optional<TBmpLayout> bmpLayout(const unsigned char* data, size_t size);

// The colour table entry i as 0xffRRGGBB.
uint32_t bmpColour(const unsigned char* data, uint32_t i);

// The palette index of pixel x in a stored row; one past the table reads as 0.
uint8_t bmpIndex(const TBmpLayout& layout, const unsigned char* row, int x);

// A picture as 0xffRRGGBB values, rows from the top.
struct TRgbPixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// One of our files as RGB values, the way Qt converts its indexed image to RGB32; empty when
// bmpLayout refuses it.
TRgbPixels decodeBmpRgb(const unsigned char* data, size_t size);
