// Level records for the stored-data tests: a distinct 64-byte record per level number, and
// the bytes a collection holds.
#pragma once

#include "core/Board.h"

#include <string>

// A distinct record of 0 and 1 bytes for each k.
inline std::string record(int k)
{
    std::string bytes(64, '\0');
    for (int i = 0; i < 64; ++i)
        bytes[size_t(i)] = char(((i * 37 + k * 11) % 7 < 3) ^ (i == k % 64));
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
