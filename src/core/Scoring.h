// What the clock charges for the moves of a game in timed mode, and what a solved board scores.
// The game pays a move at a time; the solver adds up a whole line by the same prices.
#pragma once

#include <cstdint>

// Every move (a placing, a dissolving, a revert) costs MoveCost after it; a revert costs
// RevertCost in all, the part beyond a move's paid before it.
constexpr int MoveCost = 1;
constexpr int RevertCost = 2;

// A line that clears a board dissolves every object once, reverts every object placed now
// and every one it places, and each of its placings is a move.
constexpr int LineCost(int objects, int placedNow, int placings)
{
    return objects * MoveCost + (placedNow + placings) * RevertCost + placings * MoveCost;
}

// The most placings a line may make with timeLeft on the clock; -1 when not even a line
// without placings fits.
constexpr int PlacingsAffordable(int timeLeft, int objects, int placedNow)
{
    const int fixed = LineCost(objects, placedNow, 0);
    return timeLeft < fixed ? -1 : (timeLeft - fixed) / LineCost(0, 0, 1);
}

// The score of a board solved with timeLeft of the timeStart it began with, in the 16 bits
// the table keeps.
constexpr int32_t Score(int16_t timeLeft, int16_t timeStart)
{
    return int16_t(timeLeft * 10 + timeStart);
}
