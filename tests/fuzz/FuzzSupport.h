// Shared pieces of the fuzz targets: a scratch folder for the files they feed, and checks.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// A failed property is a crash for libFuzzer, which then keeps the input.
#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);   \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

// libFuzzer ends most runs with _Exit (a crash, a timeout, an interrupt, the RSS limit), so
// no exit handler of ours would run. A small process that waits on a pipe only this process
// writes to sees it close however the process ends, kill -9 included, and removes the folder.
inline void fuzzRemoveWhenGone(const std::string& folder)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("scratch watcher");
        std::abort();
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A group of its own: the signal that ends a whole group (Ctrl-C, a test's timeout) leaves
    // it to do its work.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const char* const argv[] = {"sh", "-c", "cat >/dev/null; rm -rf -- \"$0\"", folder.c_str(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[0]); // the write end stays open, unwritten, for the rest of this process
    if (failed) {
        errno = failed;
        std::perror("scratch watcher");
        std::abort();
    }
}

// One folder per fuzz process, on tmpfs where there is one (the writes fsync), removed when
// the process ends; a start also clears the folders of processes gone whose watcher was
// killed with them.
inline const std::string& fuzzScratch()
{
    static const std::string path = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::string prefix = "morbix-fuzz-";
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) != 0)
                continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(e.path(), ec);
        }
        const std::filesystem::path mine = base / (prefix + std::to_string(getpid()));
        std::filesystem::remove_all(mine, ec);
        if (!std::filesystem::create_directory(mine, ec)) {
            std::perror("scratch folder");
            std::abort();
        }
        fuzzRemoveWhenGone(mine.string());
        return mine.string();
    }();
    return path;
}

// A file in memory with a path but no folder, holding content: reading the input from it
// writes nothing anywhere.
inline const std::string& fuzzMemoryFile(const std::string& content)
{
    static const int fd = memfd_create("kestrum.ini", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    FUZZ_CHECK(fd >= 0 && ftruncate(fd, off_t(content.size())) == 0);
    FUZZ_CHECK(pwrite(fd, content.data(), content.size(), 0) == ssize_t(content.size()));
    return path;
}

inline void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    out.close();
    FUZZ_CHECK(out.good());
}

inline std::string fuzzReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The keys the game keeps in its settings section.
inline const std::vector<std::string>& fuzzGameKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"left", "top", "level", "sound", "time", "player"};
        for (int i = 1; i <= 100; ++i)
            k.push_back("l" + std::to_string(i));
        for (int i = 0; i <= 9; ++i)
            k.push_back("player" + std::to_string(i));
        return k;
    }();
    return keys;
}

// What the settings file trims around names and values.
inline bool fuzzIsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

// A text value the settings file gives back unchanged: one line, no blanks around it, no
// quotes around it, at most 255 bytes.
inline std::string fuzzStorable(std::string s)
{
    if (s.size() > 255)
        s.resize(255);
    for (char& ch : s)
        if (ch == '\n' || ch == '\r' || ch == '\0')
            ch = '_';
    while (!s.empty() && fuzzIsBlank(s.back()))
        s.pop_back();
    while (!s.empty() && fuzzIsBlank(s.front()))
        s.erase(0, 1);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s.front() = '_';
    return s;
}
