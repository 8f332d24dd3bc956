// The cheapest clock cost that empties a patch of the board, trying every kind on every plain
// object, dissolves included, straight from the move rules, with no bound and no shortcut:
// the solver's tests measure it against this.
#pragma once

#include "core/Board.h"

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

constexpr int Unreachable = 1 << 30; // no sequence of legal moves empties it
constexpr int OverBudget = -1;        // the search took more steps than it was given

// The patch is cols x rows cells from (c0, r0), at most 30 cells; the cells outside it stay
// empty. maxSteps positions are taken from the queue at most (0: no limit).
inline int cheapestByEveryMove(const TBoard& start, int c0, int r0, int cols, int rows, uint64_t maxSteps = 0)
{
    // The patch with an empty ring, as 4-bit codes packed into one 128-bit key of two words
    // (30 cells of 4 bits), the same on 32- and 64-bit machines.
    struct Key {
        uint64_t hi = 0, lo = 0;
        void push(TCellCode code)
        {
            hi = hi << 4 | lo >> 60;
            lo = lo << 4 | code;
        }
        TCellCode pop()
        {
            const TCellCode code = TCellCode(lo & 15);
            lo = lo >> 4 | hi << 60;
            hi >>= 4;
            return code;
        }
        bool empty() const { return hi == 0 && lo == 0; }
        auto operator<=>(const Key&) const = default;
    };
    const int w = rows + 2;
    using Grid = std::array<TCellCode, 64>;
    const auto pack = [&](const Grid& g) {
        Key key;
        for (int c = 1; c <= cols; ++c)
            for (int r = 1; r <= rows; ++r)
                key.push(g[size_t(c * w + r)]);
        return key;
    };
    const auto unpack = [&](Key key) {
        Grid g{};
        for (int c = cols; c >= 1; --c)
            for (int r = rows; r >= 1; --r)
                g[size_t(c * w + r)] = key.pop();
        return g;
    };
    struct Hash {
        size_t operator()(const Key& k) const
        {
            const uint64_t h = k.lo * 0x9e3779b97f4a7c15ull ^ k.hi * 0xff51afd7ed558ccdull;
            return size_t(h ^ (h >> 31));
        }
    };
    Grid first{};
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r)
            first[size_t(c * w + r)] = start(c0 + c - 1, r0 + r - 1);

    using Item = std::pair<int, Key>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    std::unordered_map<Key, int, Hash> best;
    const auto push = [&](Key key, int cost) {
        auto [it, fresh] = best.emplace(key, cost);
        if (!fresh && it->second <= cost)
            return;
        it->second = cost;
        open.push({cost, key});
    };
    push(pack(first), 0);
    uint64_t steps = 0;
    while (!open.empty()) {
        const auto [cost, key] = open.top();
        open.pop();
        if (best[key] != cost)
            continue;
        if (key.empty())
            return cost;
        if (maxSteps && ++steps > maxSteps)
            return OverBudget;
        const Grid g = unpack(key);
        for (int c = 1; c <= cols; ++c) {
            for (int r = 1; r <= rows; ++r) {
                const TCellCode here = g[size_t(c * w + r)];
                if (!IsPlain(here))
                    continue;
                for (TObjectKind k = 1; k <= 6; ++k) {
                    bool legal = true;
                    for (int dc = -1; dc <= 1; ++dc)
                        for (int dr = -1; dr <= 1; ++dr) {
                            const TCellCode code = g[size_t((c + dc) * w + r + dr)];
                            legal = legal && code != k && code != k + PlacedOffset;
                        }
                    if (!legal)
                        continue;
                    Grid next = g;
                    next[size_t(c * w + r)] = here == Complement(k) ? 0 : TCellCode(k + PlacedOffset);
                    int nextCost = cost + 1;
                    bool plainLeft = false;
                    for (TCellCode code : next)
                        plainLeft = plainLeft || IsPlain(code);
                    if (!plainLeft)
                        for (TCellCode& code : next)
                            if (IsPlaced(code)) {
                                code = KindOf(code);
                                nextCost += 2;
                            }
                    push(pack(next), nextCost);
                }
            }
        }
    }
    return Unreachable;
}
