// Shared pieces of the fuzz targets: a scratch folder for the files they feed, and checks.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A failed property is a crash for libFuzzer, which then keeps the input.
#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);   \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

// One folder per fuzz process, on tmpfs where there is one (the writes fsync). libFuzzer
// ends without running exit handlers, so each start clears the folders of processes gone.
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
        return mine.string();
    }();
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
