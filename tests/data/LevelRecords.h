// Level records for the stored-data tests: a distinct 64-byte record per level number, and
// the bytes a collection holds.
#pragma once

#include "core/Board.h"

#include <cstdint>
#include <string>

// A distinct record of 0 and 1 bytes for each k.
inline std::string record(int k)
{
    // Hashed bits: no record is another one turned or mirrored, which the generator rejects.
    std::string bytes(64, '\0');
    for (int i = 0; i < 64; ++i) {
        uint64_t x = uint64_t(k * 64 + i) * 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 31)) * 0xbf58476d1ce4e5b9ull;
        bytes[size_t(i)] = char((x >> 40) & 1);
    }
    return bytes;
}

inline std::string records(int from, int count)
{
    std::string bytes;
    for (int k = from; k < from + count; ++k)
        bytes += record(k);
    return bytes;
}

inline std::string bytesOf(const TLevelPattern& p)
{
    return std::string(p.Cells.begin(), p.Cells.end());
}

inline std::string allBytes(const TLevelCollection& levels)
{
    std::string bytes;
    for (const TLevelPattern& p : levels.Patterns)
        bytes += bytesOf(p);
    return bytes;
}
