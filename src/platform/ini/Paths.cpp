// The configuration folder, the program's own folder and the folder of its files.
#include "platform/ini/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

std::string withoutTrailingSlashes(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string homeDir()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // No HOME (a bare service environment): the password database still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result
        && result->pw_dir)
        return result->pw_dir;
    return {};
}

} // namespace

std::string ConfigDir()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg)
        return withoutTrailingSlashes(xdg);
    return withoutTrailingSlashes(homeDir()) + "/.config";
}

std::string SettingsPath()
{
    return ConfigDir() + "/kestrum.ini";
}

std::string ProgramDir()
{
    // The kernel's link already names the resolved file.
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (size_t(n) < buffer.size()) {
            const std::string path(buffer.data(), size_t(n));
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string DataDir(const std::string& programDir)
{
    if (programDir.empty())
        return {};
    // programDir is resolved, so ".." can be taken away by its name.
    const std::filesystem::path installed =
        (std::filesystem::path(programDir) / MORBIX_DATA_DIR).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_directory(installed, error))
        return programDir;
    std::string dir = installed.string();
    if (dir.back() != '/')
        dir += '/';
    return dir;
}
