// Solves random draws of every stock level: time, share proven best, share with a line,
// the best line's score, length and placings, and how far a line not proven best may be
// from the best, level by level. With --random N, instead N boards of 1 to 24 objects on
// random cells: the share proven and the slowest.
//
//   bench_solver [--draws N] [--budget-ms N] [--jobs N] [--levels FIRST-LAST] [--random N] [--list] [morbix.dat]
//
// --list adds every draw: its status, placings, bound and rows as morbix-solve reads them.
// --stops measures, instead, how often the search looks at its stop: over the stock draws and
// three sets of dense boards (24 objects of one pair packed in 4 x 6 with a few placed, and
// full boards of one and of two pairs), the longest gap between two looks at "time is up"
// within the budget, and how late a search returns after its deadline, the deadline set at
// a random point of the search each time.
#include "core/Random.h"
#include "core/Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// Dense boards: the 4 x 6 block packed with one pair and a few placed by legal moves, or the
// full field of the first one or two pairs.
TSolveInput denseBoard(TRandomSource& random, int set)
{
    TSolveInput in;
    if (set == 0) {
        const int c0 = 1 + random.Random(FieldSize - 3), r0 = 1 + random.Random(FieldSize - 5);
        for (int c = c0; c < c0 + 4; ++c)
            for (int r = r0; r < r0 + 6; ++r)
                in.Board(c, r) = TCellCode(1 + random.Random(2));
        for (int placings = random.Random(5), tries = 0; placings > 0 && tries < 100; ++tries) {
            const int c = c0 + random.Random(4), r = r0 + random.Random(6);
            const TCellCode k = TCellCode(3 + random.Random(4));
            bool legal = !IsPlaced(in.Board(c, r));
            for (int bc = c - 1; bc <= c + 1; ++bc)
                for (int br = r - 1; br <= r + 1; ++br)
                    legal = legal && in.Board(bc, br) != k && in.Board(bc, br) != PlacedCode(k);
            if (legal) {
                in.Board(c, r) = PlacedCode(k);
                --placings;
            }
        }
    } else {
        for (int c = 1; c <= FieldSize; ++c)
            for (int r = 1; r <= FieldSize; ++r)
                in.Board(c, r) = TCellCode(1 + random.Random(2 * set));
    }
    in.TimeStart = ClockStartValue(in.Board);
    in.TimeLeft = in.TimeStart;
    return in;
}

struct StopFigures {
    double ms = 0;          // the solve with the whole budget
    double longestGap = 0;  // between two looks at the stop, or from the start to the first
    double longestWork = 0; // the same in the thread's processor time: work, not waits
    double lateBy = 0;      // return after a deadline at a random point of the search
    double lateWork = 0;    // the same in processor time
    bool proven = false;
    TSolveInput in;
};

// The board as morbix-solve reads it.
std::string rowsOf(const TBoard& board)
{
    std::string text;
    for (int r = 1; r <= FieldSize; ++r) {
        text += r > 1 ? " " : "";
        for (int c = 1; c <= FieldSize; ++c) {
            const TCellCode code = board(c, r);
            text += code == 0 ? '.' : code <= PlacedOffset ? char('0' + code) : char('a' + code - PlacedOffset - 1);
        }
    }
    return text;
}

// The processor time of the calling thread, in ms: what the search worked, whatever else
// the machine ran meanwhile.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One board twice: with the whole budget, timing the gaps between the looks at the stop;
// then with a deadline somewhere within the time the first took, timing the return.
StopFigures measureStops(const TSolveInput& in, int budgetMs, TRandomSource& random)
{
    using Clock = std::chrono::steady_clock;
    StopFigures f;
    const auto start = Clock::now();
    auto last = start;
    double lastWork = threadMs();
    const auto deadline = start + std::chrono::milliseconds(budgetMs);
    TSolveLimits limits;
    limits.TimeUp = [&] {
        const auto now = Clock::now();
        const double work = threadMs();
        f.longestGap = std::max(f.longestGap, std::chrono::duration<double, std::milli>(now - last).count());
        f.longestWork = std::max(f.longestWork, work - lastWork);
        last = now;
        lastWork = work;
        return now >= deadline;
    };
    const TSolution best = Solve(in, limits);
    const auto end = Clock::now();
    f.ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (end < deadline) {
        f.longestGap = std::max(f.longestGap, std::chrono::duration<double, std::milli>(end - last).count());
        f.longestWork = std::max(f.longestWork, threadMs() - lastWork);
    }
    f.proven = best.Status == TSolveStatus::Proven || best.Status == TSolveStatus::Unsolvable;

    const auto again = Clock::now();
    const auto cut = again + std::chrono::microseconds(int64_t(f.ms * 1000 * random.Random(1000) / 1000));
    double cutWork = 0;
    TSolveLimits cancelled;
    cancelled.TimeUp = [cut, &cutWork] {
        const bool up = Clock::now() >= cut;
        if (up && cutWork == 0)
            cutWork = threadMs();
        return up;
    };
    Solve(in, cancelled);
    f.lateBy = std::max(0.0, std::chrono::duration<double, std::milli>(Clock::now() - cut).count());
    f.lateWork = cutWork > 0 ? threadMs() - cutWork : 0;
    return f;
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
    bool listDraws = false, stops = false;
    int denseBoards = 300;
    std::string datPath = MORBIX_GAME_DIR "/morbix.dat";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--draws")
            draws = argValue(i, argc, argv);
        else if (arg == "--budget-ms")
            budgetMs = argValue(i, argc, argv);
        else if (arg == "--jobs")
            jobs = std::max(1, argValue(i, argc, argv));
        else if (arg == "--list")
            listDraws = true;
        else if (arg == "--stops")
            stops = true;
        else if (arg == "--dense")
            denseBoards = argValue(i, argc, argv);
        else if (arg == "--random")
            randomBoards = argValue(i, argc, argv);
        else if (arg == "--levels" && i + 1 < argc && std::sscanf(argv[++i], "%d-%d", &first, &last) == 2)
            continue;
        else if (arg[0] != '-')
            datPath = arg;
        else {
            std::fprintf(stderr, "usage: %s [--draws N] [--budget-ms N] [--jobs N] [--levels A-B] [--random N] [--list] [--stops [--dense N]] [morbix.dat]\n", argv[0]);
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

    if (stops) {
        const char* names[] = {"stock draws", "one pair packed in 4 x 6", "full, one pair", "full, two pairs"};
        const int sizes[] = {(last - first + 1) * draws, denseBoards, denseBoards / 3, denseBoards / 3};
        std::printf("budget %d ms, %d jobs\n", budgetMs, jobs);
        // gap and late in wall time, and in the search's own processor time (work).
        std::printf("%-26s %6s %7s %8s %8s %8s %8s %8s %8s\n", "boards", "count", "proven%", "mean-ms", "max-ms",
                    "gap-ms", "gap-work", "late-ms", "lt-work");
        for (int set = 0; set < 4; ++set) {
            std::vector<StopFigures> figures(size_t(sizes[set]));
            std::atomic<int> next{0};
            const auto measure = [&] {
                for (int i; (i = next++) < sizes[set];) {
                    const int level = first + i / draws;
                    TSeededRandom random(set == 0 ? uint32_t(level * 100003 + i % draws) : uint32_t(set * 7919 + i));
                    const TSolveInput in = set == 0 ? drawBoard(levels.Pattern(level), random) : denseBoard(random, set - 1);
                    figures[size_t(i)] = measureStops(in, budgetMs, random);
                    figures[size_t(i)].in = in;
                }
            };
            std::vector<std::thread> threads;
            for (int j = 0; j < jobs; ++j)
                threads.emplace_back(measure);
            for (std::thread& t : threads)
                t.join();
            double ms = 0, maxMs = 0, gap = 0, late = 0, gapWork = 0, lateWork = 0;
            const StopFigures* widest = &figures[0];
            int provenCount = 0;
            for (const StopFigures& f : figures) {
                ms += f.ms;
                maxMs = std::max(maxMs, f.ms);
                gap = std::max(gap, f.longestGap);
                late = std::max(late, f.lateBy);
                gapWork = std::max(gapWork, f.longestWork);
                if (f.longestWork > widest->longestWork)
                    widest = &f;
                lateWork = std::max(lateWork, f.lateWork);
                provenCount += f.proven;
            }
            std::printf("%-26s %6d %7.1f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n", names[set], sizes[set],
                        100.0 * provenCount / std::max(sizes[set], 1), ms / std::max(sizes[set], 1), maxMs, gap, gapWork,
                        late, lateWork);
            if (listDraws)
                std::printf("  its longest gap of work: %s\n", rowsOf(widest->in.Board).c_str());
        }
        return 0;
    }

    // Every draw has its own seed, so a level's draws are the same whatever the jobs.
    const int count = randomBoards > 0 ? randomBoards : (last - first + 1) * draws;
    std::vector<Draw> results(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next++) < count;) {
            const int level = first + i / draws;
            TSeededRandom random(randomBoards > 0 ? uint32_t(i) : uint32_t(level * 100003 + i % draws));
            const TSolveInput in = randomBoards > 0 ? randomBoard(random) : drawBoard(levels.Pattern(level), random);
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
            d.bound = best.LowerBound;
            d.in = in;
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();

    if (randomBoards > 0) {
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
        const Draw* d = &results[size_t((level - first) * draws)];
        for (int k = 0; k < draws; ++k) {
            const bool found = d[k].status == TSolveStatus::Proven || d[k].status == TSolveStatus::BestFound;
            line += found;
            provenCount += proven(d[k].status);
            unsolvable += d[k].status == TSolveStatus::Unsolvable;
            if (found) {
                score += d[k].score;
                moves += d[k].moves;
                placings += d[k].placings;
            }
            if (d[k].status == TSolveStatus::BestFound) {
                ++open;
                gap += d[k].placings - d[k].bound;
                maxGap = std::max(maxGap, d[k].placings - d[k].bound);
            }
            ms += d[k].ms;
            maxMs = std::max(maxMs, d[k].ms);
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
    {
        const int provenAll = int(std::count_if(results.begin(), results.end(), [](const Draw& d) { return proven(d.status); }));
        double ms = 0;
        for (const Draw& d : results)
            ms += d.ms;
        const auto slowest = std::max_element(results.begin(), results.end(),
                                              [](const Draw& a, const Draw& b) { return a.ms < b.ms; });
        std::printf("all %d draws: proven %d (%.2f%%), mean %.2f ms, slowest %.2f ms (level %d)\n", count, provenAll,
                    100.0 * provenAll / std::max(count, 1), ms / std::max(count, 1), slowest->ms,
                    first + int(slowest - results.begin()) / draws);
    }
    if (listDraws) {
        for (int i = 0; i < count; ++i) {
            const Draw& d = results[size_t(i)];
            std::printf("draw %d %d %s placings %d bound %d rows", first + i / draws, i % draws, StatusName(d.status),
                        d.placings, d.bound);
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
