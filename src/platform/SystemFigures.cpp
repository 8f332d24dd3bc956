// The about box's system figures, read from /proc and the file system of the settings folder.
#include "platform/SystemFigures.h"

#include "platform/ini/Paths.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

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

// Limits such as the handle maximum of 2^63 - 1 leave no room for part * 100 in 64 bits, and
// 32-bit machines have no wider integer: the quotient is counted instead, adding part a
// hundred times to a remainder kept below whole.
int percentOf(std::uint64_t part, std::uint64_t whole)
{
    if (whole == 0)
        return 0;
    if (part >= whole)
        return 100;
    int percent = 0;
    std::uint64_t rest = 0;
    for (int i = 0; i < 100; ++i) {
        // rest + part >= whole, asked without overflowing.
        if (rest >= whole - part) {
            rest -= whole - part;
            ++percent;
        } else {
            rest += part;
        }
    }
    return percent;
}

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
