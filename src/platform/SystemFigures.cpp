// The about box's system figures, read from /proc and the file system of the settings folder.
#include "platform/SystemFigures.h"

#include "platform/ini/Paths.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int percentOf(std::uint64_t part, std::uint64_t whole)
{
    if (whole == 0)
        return 0;
    // Wide enough for limits such as the handle maximum of 2^63 - 1.
    return int(std::min<unsigned __int128>(100, static_cast<unsigned __int128>(part) * 100 / whole));
}

// MemTotal and MemAvailable in bytes; zeros when /proc/meminfo can't be read.
void readMemory(std::uint64_t& total, std::uint64_t& available)
{
    total = available = 0;
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        if (!(s >> key >> kib))
            continue;
        if (key == "MemTotal:")
            total = kib * 1024;
        else if (key == "MemAvailable:")
            available = kib * 1024;
    }
}

// The settings folder may not exist before the first close: ask its nearest existing parent.
int freeDiskPercent()
{
    std::filesystem::path folder = ConfigDir();
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.root_path())
        folder = folder.parent_path();
    if (folder.empty())
        folder = "/";
    struct statvfs fs {};
    if (statvfs(folder.c_str(), &fs) != 0)
        return 0;
    return percentOf(std::uint64_t(fs.f_bavail), std::uint64_t(fs.f_blocks));
}

// /proc/sys/fs/file-nr: allocated, unused, maximum.
int freeHandlePercent()
{
    std::ifstream in("/proc/sys/fs/file-nr");
    std::uint64_t allocated = 0, unused = 0, maximum = 0;
    if (!(in >> allocated >> unused >> maximum) || maximum == 0)
        return 0;
    const std::uint64_t inUse = allocated >= unused ? allocated - unused : 0;
    return percentOf(maximum > inUse ? maximum - inUse : 0, maximum);
}

} // namespace

TSystemFigures readSystemFigures()
{
    TSystemFigures f;
    std::uint64_t total = 0, available = 0;
    readMemory(total, available);
    f.sysPercent = percentOf(available, total);
    f.gdiPercent = freeDiskPercent();
    f.userPercent = freeHandlePercent();
    f.freeBytes = available;
    return f;
}
