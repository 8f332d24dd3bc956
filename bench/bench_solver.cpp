// Solves random draws of every stock level: time, share proven best, share with a line,
// the best line's score, length and placings, and how far a line not proven best may be
// from the best, level by level. With --random N, instead N boards of 1 to 24 objects on
// random cells: the share proven and the slowest.
//
//   bench_solver [--draws N] [--budget-ms N] [--jobs N] [--levels FIRST-LAST] [--random N] [--list] [morbix.dat]
//
// --list adds every draw: its status, placings, bound and rows as morbix-solve reads them.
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

// Runs the solver over many seeded boards on several threads and sums up the outcomes. main reads
// the options and the level file, then its workers take board numbers from a shared atomic
// counter, build the board, solve it under a time budget and store a Draw in the slot of that
// number. The results are read after all threads have joined: as one summary for random boards, or
// as a table row per level, a total for the small boards and an optional list of the draws.
struct Draw {
    int objects = 0;
    TSolveStatus status = TSolveStatus::NotFound;
    double ms = 0;
    int score = 0;
    int moves = 0;
    int placings = 0;
    int bound = 0;
    TSolveInput in;
};

// A board as a new game draws it: one Random(6) per cell that is on, column by column.
TSolveInput drawBoard(const TLevelPattern& pattern, TRandomSource& random)
{
    TSolveInput in;
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r)
            if (pattern.IsOn(c, r))
                in.Board(c, r) = TCellCode(random.Random(6) + 1);
    // The clock value is computed from the board, so the cells must be filled first. The position
    // starts with its full time left.
    in.TimeStart = ClockStartValue(in.Board);
    in.TimeLeft = in.TimeStart;
    return in;
}

// A board of 1 to SmallBoard objects on random cells, as a position of its own.
constexpr int SmallBoard = 24;
// An occupied cell is drawn again, so the board ends up with exactly the chosen number of objects.
// The loop can end because 24 objects are fewer than the board's 64 cells.
TSolveInput randomBoard(TRandomSource& random)
{
    TSolveInput in;
    const int objects = 1 + random.Random(SmallBoard);
    for (int placed = 0; placed < objects;) {
        const int c = 1 + random.Random(FieldSize), r = 1 + random.Random(FieldSize);
        if (in.Board(c, r) == 0) {
            in.Board(c, r) = TCellCode(random.Random(6) + 1);
            ++placed;
        }
    }
    in.TimeStart = ClockStartValue(in.Board);
    in.TimeLeft = in.TimeStart;
    return in;
}

// A board shown to have no solution counts as settled too, so the proven figures include the
// unsolvable ones.
bool proven(TSolveStatus status) { return status == TSolveStatus::Proven || status == TSolveStatus::Unsolvable; }

// Moves the caller's index on to the value, so the option loop does not read it as an argument of
// its own: with "--draws 50" at index 1 it returns 50 and leaves i at 2. A missing value ends the
// program with status 2, and text that is no number reads as 0.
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
    int draws = 200, budgetMs = 1000, jobs = 6, first = 1, last = LevelCount, randomBoards = 0;
    bool listDraws = false;
    std::string datPath = MORBIX_GAME_DIR "/morbix.dat";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --levels needs both ends, as in 3-7. With "5" alone sscanf matches one number, the test
        // fails, and the leading dash of the option leads to the usage message.
        if (arg == "--draws")
            draws = argValue(i, argc, argv);
        else if (arg == "--budget-ms")
            budgetMs = argValue(i, argc, argv);
        else if (arg == "--jobs")
            jobs = std::max(1, argValue(i, argc, argv));
        else if (arg == "--list")
            listDraws = true;
        else if (arg == "--random")
            randomBoards = argValue(i, argc, argv);
        else if (arg == "--levels" && i + 1 < argc && std::sscanf(argv[++i], "%d-%d", &first, &last) == 2)
            continue;
        else if (arg[0] != '-')
            datPath = arg;
        else {
            std::fprintf(stderr, "usage: %s [--draws N] [--budget-ms N] [--jobs N] [--levels A-B] [--random N] [--list] [morbix.dat]\n", argv[0]);
            return 2;
        }
    }
    TLevelCollection levels;
    std::ifstream dat(datPath, std::ios::binary);
    // The patterns are read as raw bytes straight into the array, so a file shorter than the array
    // fails the read as a missing one does. Bytes after the levels are ignored.
    if (!dat.read(reinterpret_cast<char*>(levels.Patterns.data()), sizeof(levels.Patterns))) {
        std::fprintf(stderr, "%s: cannot read 100 levels\n", datPath.c_str());
        return 1;
    }
    // first is clamped before last because it is the lower limit for last: 7-3 becomes level 7
    // alone, so the range is not empty.
    first = std::clamp(first, 1, LevelCount);
    last = std::clamp(last, first, LevelCount);

    // Every draw has its own seed, so a level's draws are the same whatever the jobs.
    const int count = randomBoards > 0 ? randomBoards : (last - first + 1) * draws;
    // Sized before the threads start and not resized afterwards, so each worker can write to its
    // own slot without a lock.
    std::vector<Draw> results(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        // The atomic increment hands out each number once, and a worker held up by a slow board
        // leaves the remaining ones to the others.
        for (int i; (i = next++) < count;) {
            const int level = first + i / draws;
            // The seed uses the level's own number, not its place in the range, so --levels does
            // not change a level's draws. With 200 draws from level 1, i = 450 is draw 50 of level
            // 3, with seed 300009 + 50 = 300059.
            TSeededRandom random(randomBoards > 0 ? uint32_t(i) : uint32_t(level * 100003 + i % draws));
            const TSolveInput in = randomBoards > 0 ? randomBoard(random) : drawBoard(levels.Pattern(level), random);
            const auto start = std::chrono::steady_clock::now();
            // The budget is wall-clock time, so with more jobs than processor cores a board gets
            // less computing within it and may be proven less often.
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
            d.bound = best.LowerBound;
            d.in = in;
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(work);
    // Joining makes the workers' writes visible here, so the code below reads results without a
    // lock.
    for (std::thread& t : threads)
        t.join();

    if (randomBoards > 0) {
        // This mode returns before the level table and the list, so --list has no effect with
        // --random.
        const auto slowest = std::max_element(results.begin(), results.end(),
                                              [](const Draw& a, const Draw& b) { return a.ms < b.ms; });
        const int provenCount = int(std::count_if(results.begin(), results.end(), [](const Draw& d) { return proven(d.status); }));
        std::printf("random boards of 1 to %d objects: %d, budget %d ms, %d jobs\n", SmallBoard, count, budgetMs, jobs);
        std::printf("proven %d, slowest %.2f ms (%d objects)\n", provenCount, slowest->ms, slowest->objects);
        return 0;
    }

    std::printf("draws %d per level, budget %d ms, %d jobs\n", draws, budgetMs, jobs);
    std::printf("level objects  line%%  proven%%  unsolv%%  score  moves  placings  gap  max-gap  mean-ms   max-ms\n");
    double maxSmall = 0;
    int small = 0, smallProven = 0;
    for (int level = first; level <= last; ++level) {
        int line = 0, provenCount = 0, unsolvable = 0, open = 0, maxGap = 0;
        double score = 0, moves = 0, placings = 0, gap = 0, ms = 0, maxMs = 0;
        // A level's draws lie side by side: from level 1 with 200 draws, level 3 starts at slot
        // 400. They all fill the same cells, so the first draw's object count holds for the whole
        // row.
        const Draw* d = &results[size_t((level - first) * draws)];
        for (int k = 0; k < draws; ++k) {
            const bool found = d[k].status == TSolveStatus::Proven || d[k].status == TSolveStatus::BestFound;
            line += found;
            // The shares overlap: a Proven draw counts under both line and proven, an Unsolvable
            // one under both proven and unsolvable.
            provenCount += proven(d[k].status);
            unsolvable += d[k].status == TSolveStatus::Unsolvable;
            // Draws without a line are left out of these sums, which are later divided by line and
            // not by draws.
            if (found) {
                score += d[k].score;
                moves += d[k].moves;
                placings += d[k].placings;
            }
            // With 9 placings and a bound of 7, a better line could save at most 2.
            if (d[k].status == TSolveStatus::BestFound) {
                ++open;
                gap += d[k].placings - d[k].bound;
                maxGap = std::max(maxGap, d[k].placings - d[k].bound);
            }
            ms += d[k].ms;
            maxMs = std::max(maxMs, d[k].ms);
            // These totals run across all levels and feed the line below the table, for boards no
            // larger than those of --random.
            if (d[k].objects <= SmallBoard) {
                ++small;
                smallProven += proven(d[k].status);
                maxSmall = std::max(maxSmall, d[k].ms);
            }
        }
        // gap: the mean placings a line not proven best may save at most, over those lines.
        std::printf("%5d %7d %6.1f %8.1f %8.1f %6.0f %6.1f %9.2f %4.2f %8d %8.2f %8.2f\n", level, d[0].objects,
                    100.0 * line / draws, 100.0 * provenCount / draws, 100.0 * unsolvable / draws,
                    line ? score / line : 0.0, line ? moves / line : 0.0, line ? placings / line : 0.0,
                    open ? gap / open : 0.0, maxGap, ms / draws, maxMs);
    }
    std::printf("boards of up to %d objects: %d, proven %d, slowest %.2f ms\n", SmallBoard, small, smallProven, maxSmall);
    if (listDraws) {
        for (int i = 0; i < count; ++i) {
            const Draw& d = results[size_t(i)];
            std::printf("draw %d %d %s placings %d bound %d rows", first + i / draws, i % draws, StatusName(d.status),
                        d.placings, d.bound);
            // Rows are printed top to bottom although the board is indexed by column first. An
            // empty cell prints as a dot and an object as its code, so 0, 3, 0 gives ".3.".
            for (int r = 1; r <= FieldSize; ++r) {
                std::printf(" ");
                for (int c = 1; c <= FieldSize; ++c)
                    std::printf("%c", d.in.Board(c, r) ? char('0' + d.in.Board(c, r)) : '.');
            }
            std::printf("\n");
        }
    }
    return 0;
}
