// Figures of this machine that the about box shows in place of the old free-resource percentages.
#pragma once

#include <cstdint>

// The four figures of the lower box. This system has no free-resource percentages, so
// they stand for the nearest honest figures of the same kind (see readSystemFigures).
struct TSystemFigures {
    int sysPercent = 0;
    int gdiPercent = 0;
    int userPercent = 0;
    std::uint64_t freeBytes = 0;
};

// sysPercent: available memory as a share of all memory (/proc/meminfo);
// gdiPercent: free space of the file system that holds the settings folder;
// userPercent: file handles still to be had as a share of the system's limit;
// freeBytes: available memory in bytes. A figure that can't be read is 0.
TSystemFigures readSystemFigures();

// part * 100 / whole rounded down, at most 100, and 0 for a whole of 0, for any 64-bit figures.
int percentOf(std::uint64_t part, std::uint64_t whole);
