// The solver's view of the field: one bit a cell, objects by kind, and the few operations
// every part of the solver shares (the 3x3 block of a set of cells, regions of touching
// objects, a maximum matching of touching complements). Standard C++ only.
#pragma once

#include "core/Board.h"
#include "core/Solver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace solver {

using Mask = uint64_t;
static_assert(FieldSize * FieldSize == 64, "one bit per field cell");

// Bit (c - 1) * 8 + (r - 1): column by column, as the board is stored.
constexpr Mask NotRowTop = ~0x0101010101010101ull;
constexpr Mask NotRowBottom = ~0x8080808080808080ull;

constexpr Mask dilate(Mask m)
{
    const Mask v = m | ((m << 1) & NotRowTop) | ((m >> 1) & NotRowBottom);
    return v | (v << FieldSize) | (v >> FieldSize);
}

constexpr std::array<Mask, 64> makeNeighbours()
{
    std::array<Mask, 64> n{};
    for (int b = 0; b < 64; ++b)
        n[size_t(b)] = dilate(Mask(1) << b) & ~(Mask(1) << b);
    return n;
}
constexpr std::array<Mask, 64> Neighbours = makeNeighbours();

// The bound of a stuck board: more placings than any line can have.
constexpr int Unbounded = NoLinePlacings;

// Kinds are 0..KindCount - 1 inside the solver; the complement flips the low bit.
constexpr int complementOf(int k) { return k ^ 1; }
constexpr int PairCount = KindCount / 2;

struct Position {
    std::array<Mask, KindCount> kind{}; // objects of each kind, plain or placed
    Mask placed = 0;

    bool operator==(const Position&) const = default;

    Mask occupied() const
    {
        Mask m = 0;
        for (Mask k : kind)
            m |= k;
        return m;
    }
    int kindAt(Mask bit) const
    {
        for (int k = 0; k < KindCount; ++k)
            if (kind[size_t(k)] & bit)
                return k;
        return -1;
    }
    // The objects of region only.
    Position within(Mask region) const
    {
        Position p;
        for (int k = 0; k < KindCount; ++k)
            p.kind[size_t(k)] = kind[size_t(k)] & region;
        p.placed = placed & region;
        return p;
    }
    void place(int bit, int k)
    {
        const Mask m = Mask(1) << bit;
        kind[size_t(kindAt(m))] &= ~m;
        kind[size_t(k)] |= m;
        placed |= m;
    }
};

// The regions of touching objects, at most 16 on the field.
struct Regions {
    std::array<Mask, 16> mask{};
    int count = 0;
};

inline Regions regionsOf(Mask occupied)
{
    Regions out;
    while (occupied) {
        Mask region = occupied & (~occupied + 1);
        for (Mask grown; (grown = dilate(region) & occupied) != region;)
            region = grown;
        out.mask[size_t(out.count++)] = region;
        occupied &= ~region;
    }
    return out;
}

// Maximum matching between two sides whose edges are touching cells (Kuhn's algorithm).
class Matcher {
public:
    int run(Mask left, Mask right)
    {
        left &= dilate(right);
        right &= dilate(left);
        m_left = m_right = 0;
        if (!left)
            return 0;
        m_left = left;
        m_right = right;
        m_mate.fill(-1);
        int size = 0;
        for (Mask m = left; m; m &= m - 1) {
            m_seen = 0;
            size += augment(std::countr_zero(m)) ? 1 : 0;
        }
        return size;
    }

    // Both ends of every pair the last run matched.
    Mask matched() const
    {
        Mask m = 0;
        for (Mask r = m_right; r; r &= r - 1) {
            const int v = std::countr_zero(r);
            if (m_mate[size_t(v)] >= 0)
                m |= Mask(1) << v | Mask(1) << m_mate[size_t(v)];
        }
        return m;
    }

    // The objects of the last run that every smallest cover of its pairs holds: those an
    // alternating path of even length from an unmatched object reaches in one more step.
    Mask essential() const
    {
        std::array<int8_t, 64> leftMate;
        Mask matchedLeft = 0;
        for (Mask r = m_right; r; r &= r - 1) {
            const int v = std::countr_zero(r);
            if (m_mate[size_t(v)] >= 0) {
                leftMate[size_t(m_mate[size_t(v)])] = int8_t(v);
                matchedLeft |= Mask(1) << m_mate[size_t(v)];
            }
        }
        Mask even = (m_left & ~matchedLeft) | (m_right & ~(matched() & m_right));
        Mask odd = 0;
        for (;;) {
            const Mask reached = ((dilate(even & m_left) & m_right) | (dilate(even & m_right) & m_left)) & ~odd;
            if (!reached)
                return odd;
            odd |= reached;
            for (Mask m = reached; m; m &= m - 1) {
                const int v = std::countr_zero(m);
                even |= Mask(1) << (((Mask(1) << v) & m_right) ? m_mate[size_t(v)] : leftMate[size_t(v)]);
            }
        }
    }

private:
    bool augment(int u)
    {
        for (Mask m = Neighbours[size_t(u)] & m_right & ~m_seen; m; m &= m - 1) {
            const int v = std::countr_zero(m);
            m_seen |= Mask(1) << v;
            if (m_mate[size_t(v)] < 0 || augment(m_mate[size_t(v)])) {
                m_mate[size_t(v)] = int8_t(u);
                return true;
            }
        }
        return false;
    }

    std::array<int8_t, 64> m_mate{};
    Mask m_left = 0;
    Mask m_right = 0;
    Mask m_seen = 0;
};

} // namespace solver
