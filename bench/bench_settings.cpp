// Times the settings file's groups: the close's 105 writes with their atomic replacement,
// and the start, the high-score load, the close and a high-score save over a 10 MB file.
// Usage: bench_settings [folder] [runs]; the folder (default: the system's temporary one)
// should lie on the disk the settings live on, as the replacement syncs to it.
#include "data/HighScoreStore.h"
#include "data/HighScores.h"
#include "data/Levels.h"
#include "data/WindowSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Quiet : TErrorReporter {
    void ShowError(const TMessage&) override {}
};

// Median, min and max of runs of one step; prepare runs untimed before each.
void measure(const char* name, int runs, const std::function<void()>& prepare,
             const std::function<void()>& step)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s runs %3d  median %8.2f ms  min %8.2f  max %8.2f\n", name, runs, ms[ms.size() / 2],
                ms.front(), ms.back());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// About 10 MB of lines that are no game key: another program's section, or unknown keys
// and comments inside the game's own.
std::string filler(size_t bytes)
{
    std::string text;
    text.reserve(bytes + 100);
    for (size_t n = 0; text.size() < bytes; ++n) {
        text += n % 4 == 0 ? "; a note another program keeps, line " + std::to_string(n) + "\n"
                           : "entry" + std::to_string(n) + "=some value of that program\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path base = argc > 1 ? std::filesystem::path(argv[1])
                                                : std::filesystem::temp_directory_path();
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    const std::filesystem::path dir = base / ("morbix-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "kestrum.ini").string();
    TSettingsFile settings(path);
    TLevelCollection levels;
    for (TLevelPattern& p : levels.Patterns)
        p.Cells.fill(1);
    const TWindowSettings window{.Left = 120, .Top = 80, .Options = {.LevelNo = 42, .TimedMode = false, .SoundOn = true}};
    Quiet quiet;
    THighScoreTable table;
    table.ClearHighScores();
    InitHighScoreScrambler();
    std::printf("folder %s\n", dir.c_str());

    measure("first close (105 keys, no file)", runs, [&] { std::filesystem::remove(path); },
            [&] { WriteWindowSettings(settings, window, levels); });
    const std::string earlier = readFile(path);
    measure("close over the file of a run", runs, [&] { writeFile(path, earlier); },
            [&] { WriteWindowSettings(settings, window, levels); });
    // The dialog's OK: the table read again inside the lock, the result placed, the table written.
    THighScoreStore store(settings, HighScoreScrambler());
    store.Load(quiet);
    const auto scoreSave = [&] {
        store.Place(500);
        store.Save({false, "Bench"});
    };
    measure("high-score save over it", runs, [&] { writeFile(path, earlier); }, scoreSave);

    struct Shape {
        const char* name;
        std::string bytes;
    };
    const std::string big = filler(10'000'000);
    const Shape shapes[] = {
        {"10 MB, another program's section first", "[Other Program]\n" + big + "\n" + earlier},
        {"10 MB inside the game's section", earlier + big},
    };
    const int bigRuns = std::max(1, runs / 6);
    for (const Shape& shape : shapes) {
        std::printf("%s (%zu bytes)\n", shape.name, shape.bytes.size());
        const auto fresh = [&] { writeFile(path, shape.bytes); };
        measure("  start: levels and window settings", bigRuns, fresh, [&] {
            const TSettingsReader start(settings);
            LoadLevels(levels, start, dir.string() + "/", quiet);
            ReadWindowSettings(start);
        });
        measure("  high-score load", bigRuns, fresh,
                [&] { table.LoadHighScores(TSettingsReader(settings), HighScoreScrambler(), quiet); });
        measure("  close", bigRuns, fresh, [&] { WriteWindowSettings(settings, window, levels); });
        measure("  high-score save", bigRuns, fresh, scoreSave);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
