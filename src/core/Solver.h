// Solver: the line of moves that clears a board at the least cost of clock points.
//
// Every object is dissolved exactly once, and every placing brings one revert later, so a
// line costs (objects) + 2 * (objects placed now) + 3 * (placings) clock points in timed
// mode. The best line is the one with the fewest placings: it leaves the most clock, so the
// highest score, and in untimed mode, where the clock does not run, it is the line of
// fewest moves. A line may spend the clock down to 0 with its very last move (the game then
// reports the loss and the solved board at once, scoring TimeStart); a line that needs more
// than TimeLeft is lost on the way and is no line.
//
// The solver holds no clock. The caller passes "time is up" as a callback, which may be
// polled from another thread's view of the world (a deadline, a cancel flag), so a window
// can run it on a worker thread and take the first move of the line.
#pragma once

#include "core/Board.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Select Kind, then click (c, r).
struct TSolverMove {
    TObjectKind Kind = 1;
    int16_t c = 0;
    int16_t r = 0;

    bool operator==(const TSolverMove&) const = default;
};

enum class TSolveStatus : uint8_t {
    Proven,     // the line is the best there is
    BestFound,  // the best line found before the search was stopped
    Unsolvable, // proven: no line clears the board within the clock
    NotFound,   // stopped before any line was found
};

struct TSolveInput {
    TBoard Board;             // a position of play (IsPositionOfPlay), asserted in debug builds
    TObjectKind SelectedKind = 1;
    int16_t TimeLeft = 0;
    int16_t TimeStart = 0;
    bool TimedMode = true;
};

struct TSolveLimits {
    // Asked every TimeUpSteps steps of work, wherever the search is; true stops it with what
    // it has, within a few steps.
    std::function<bool()> TimeUp;
    // Positions to visit at most; 0 for no limit. A step budget keeps a run reproducible.
    uint64_t MaxNodes = 0;
    // Memory of the table of positions seen; at most MaxSolverMemory.
    size_t MemoryBytes = size_t(64) << 20;
    // Called with every better line as it is found, on the solving thread.
    std::function<void(const struct TSolution&)> Improved;
};

// A step is about the work of weighing one position (bench_solver --stops measures it).
constexpr uint64_t TimeUpSteps = 16;
constexpr size_t MaxSolverMemory = size_t(256) << 20;
// Untimed play has no clock to bound a line; a line needing more placings than this is
// not looked for, and a board without a shorter line counts as not found, not unsolvable.
constexpr int UntimedPlacingCap = 255;

struct TSolution {
    TSolveStatus Status = TSolveStatus::NotFound;
    std::vector<TSolverMove> Moves;
    int Placings = 0;
    int Cost = 0;              // clock points the line takes; 0 in untimed mode
    int16_t TimeLeftAfter = 0; // the clock when the board is empty
    int32_t Score = 0;         // TimeLeftAfter * 10 + TimeStart
    int LowerBound = 0;        // no line places fewer times; Placings when proven
    uint64_t Nodes = 0;        // positions visited
    uint64_t Steps = 0;        // the work done, in the steps TimeUp is asked by
};

TSolution Solve(const TSolveInput& input, const TSolveLimits& limits = {});

// No line clears board with fewer placings (clock aside): the bound the search starts from.
// NoLinePlacings when no line can clear it at all.
constexpr int NoLinePlacings = 1 << 15;
int PlacingsAtLeast(const TBoard& board);

const char* StatusName(TSolveStatus status);
