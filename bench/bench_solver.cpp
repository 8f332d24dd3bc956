// Solves random draws of every stock level: time, share proven best, share with a line,
// and the best line's score, length and placings, level by level.
//
//   bench_solver [--draws N] [--budget-ms N] [--jobs N] [--levels FIRST-LAST] [morbix.dat]
#include "core/Random.h"
#include "core/Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Draw {
    int objects = 0;
    TSolveStatus status = TSolveStatus::NotFound;
    double ms = 0;
    int score = 0;
    int moves = 0;
    int placings = 0;
};

// A board as a new game draws it: one Random(6) per cell that is on, column by column.
TSolveInput drawBoard(const TLevelPattern& pattern, TRandomSource& random)
{
    TSolveInput in;
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r)
            if (pattern.IsOn(c, r))
                in.Board(c, r) = TCellCode(random.Random(6) + 1);
    in.TimeStart = ClockStartValue(in.Board);
    in.TimeLeft = in.TimeStart;
    return in;
}

int argValue(int& i, int argc, char** argv)
{
    if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        std::exit(2);
    }
    return std::atoi(argv[++i]);
}

} // namespace

int main(int argc, char** argv)
{
    int draws = 200, budgetMs = 1000, jobs = 6, first = 1, last = LevelCount;
    std::string datPath = MORBIX_GAME_DIR "/morbix.dat";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--draws")
            draws = argValue(i, argc, argv);
        else if (arg == "--budget-ms")
            budgetMs = argValue(i, argc, argv);
        else if (arg == "--jobs")
            jobs = std::max(1, argValue(i, argc, argv));
        else if (arg == "--levels" && i + 1 < argc && std::sscanf(argv[++i], "%d-%d", &first, &last) == 2)
            continue;
        else if (arg[0] != '-')
            datPath = arg;
        else {
            std::fprintf(stderr, "usage: %s [--draws N] [--budget-ms N] [--jobs N] [--levels A-B] [morbix.dat]\n", argv[0]);
            return 2;
        }
    }
    TLevelCollection levels;
    std::ifstream dat(datPath, std::ios::binary);
    if (!dat.read(reinterpret_cast<char*>(levels.Patterns.data()), sizeof(levels.Patterns))) {
        std::fprintf(stderr, "%s: cannot read 100 levels\n", datPath.c_str());
        return 1;
    }
    first = std::clamp(first, 1, LevelCount);
    last = std::clamp(last, first, LevelCount);

    // Every draw has its own seed, so a level's draws are the same whatever the jobs.
    const int count = (last - first + 1) * draws;
    std::vector<Draw> results(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next++) < count;) {
            const int level = first + i / draws;
            TSeededRandom random(uint32_t(level * 100003 + i % draws));
            const TSolveInput in = drawBoard(levels.Pattern(level), random);
            const auto start = std::chrono::steady_clock::now();
            const auto deadline = start + std::chrono::milliseconds(budgetMs);
            TSolveLimits limits;
            limits.TimeUp = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
            const TSolution best = Solve(in, limits);
            Draw& d = results[size_t(i)];
            d.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            d.objects = std::count_if(in.Board.Cells.begin(), in.Board.Cells.end(), [](TCellCode x) { return x; });
            d.status = best.Status;
            d.score = best.Score;
            d.moves = int(best.Moves.size());
            d.placings = best.Placings;
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();

    std::printf("draws %d per level, budget %d ms, %d jobs\n", draws, budgetMs, jobs);
    std::printf("level objects  line%%  proven%%  unsolv%%  score  moves  placings  mean-ms   max-ms\n");
    double maxSmall = 0;
    int small = 0, smallProven = 0;
    for (int level = first; level <= last; ++level) {
        int line = 0, proven = 0, unsolvable = 0;
        double score = 0, moves = 0, placings = 0, ms = 0, maxMs = 0;
        const Draw* d = &results[size_t((level - first) * draws)];
        for (int k = 0; k < draws; ++k) {
            const bool found = d[k].status == TSolveStatus::Proven || d[k].status == TSolveStatus::BestFound;
            line += found;
            proven += d[k].status == TSolveStatus::Proven || d[k].status == TSolveStatus::Unsolvable;
            unsolvable += d[k].status == TSolveStatus::Unsolvable;
            if (found) {
                score += d[k].score;
                moves += d[k].moves;
                placings += d[k].placings;
            }
            ms += d[k].ms;
            maxMs = std::max(maxMs, d[k].ms);
            if (d[k].objects <= 20) {
                ++small;
                smallProven += d[k].status == TSolveStatus::Proven || d[k].status == TSolveStatus::Unsolvable;
                maxSmall = std::max(maxSmall, d[k].ms);
            }
        }
        std::printf("%5d %7d %6.1f %8.1f %8.1f %6.0f %6.1f %9.2f %8.2f %8.2f\n", level, d[0].objects,
                    100.0 * line / draws, 100.0 * proven / draws, 100.0 * unsolvable / draws,
                    line ? score / line : 0.0, line ? moves / line : 0.0, line ? placings / line : 0.0,
                    ms / draws, maxMs);
    }
    std::printf("boards of up to 20 objects: %d, proven %d, slowest %.2f ms\n", small, smallProven, maxSmall);
    return 0;
}
