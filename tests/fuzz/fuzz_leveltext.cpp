// Fuzzes the level texts: any text decoded over any pattern, then encoded again.
#include "FuzzSupport.h"

#include "data/Levels.h"

#include <cctype>

namespace {

// What one character of a level text stands for: its hex value, 15 for anything else.
int nibble(char ch)
{
    return std::isxdigit(static_cast<unsigned char>(ch))
               ? std::stoi(std::string(1, ch), nullptr, 16)
               : 15;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string padded = text.substr(0, 16);
    padded.resize(16, 'F');

    // Decoding over an all-on pattern: encoding it gives the text's digits, upper case,
    // with F for anything that is no hex digit and for what is missing.
    TLevelCollection levels;
    levels.Pattern(7).Cells.fill(1);
    DecodeLevelText(levels, 7, text);
    const std::string encoded = EncodeLevelText(levels, 7);
    FUZZ_CHECK(encoded.size() == 16);
    for (size_t i = 0; i < 16; ++i) {
        FUZZ_CHECK((encoded[i] >= '0' && encoded[i] <= '9') || (encoded[i] >= 'A' && encoded[i] <= 'F'));
        FUZZ_CHECK(nibble(encoded[i]) == nibble(padded[i]));
    }
    for (int k = 1; k <= LevelCount; ++k)
        if (k != 7)
            FUZZ_CHECK(levels.Pattern(k).Cells == TLevelPattern{}.Cells);

    // Over any other pattern it only turns cells off, and leaves the bytes it keeps alone.
    TLevelCollection mixed;
    for (size_t i = 0; i < 64; ++i)
        mixed.Pattern(100).Cells[i] = uint8_t(i * 37 + size);
    const TLevelPattern old = mixed.Pattern(100);
    DecodeLevelText(mixed, 100, text);
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            const size_t byte = size_t((c - 1) * 8 + (r - 1));
            const int rowByte = 16 * nibble(padded[size_t(2 * r - 2)]) + nibble(padded[size_t(2 * r - 1)]);
            const bool keep = rowByte & (1 << (8 - c));
            FUZZ_CHECK(mixed.Pattern(100).Cells[byte] == (keep ? old.Cells[byte] : 0));
        }
    return 0;
}
