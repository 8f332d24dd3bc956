// Board model: object kinds, cell codes, the 10x10 board and the level patterns it is set up from.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// 1..KindCount; kinds 1 and 2, 3 and 4, 5 and 6 are complementary.
using TObjectKind = int16_t;
constexpr TObjectKind KindCount = 6;
constexpr bool IsObjectKind(int k) { return k >= 1 && k <= KindCount; }

// 0 empty, 1..6 a plain object of that kind, 7..12 a placed object (kind + 6).
using TCellCode = uint8_t;

constexpr TCellCode PlacedOffset = KindCount;

// The named tests of a code: a plain object (1..6), a placed one (7..12), either.
constexpr bool IsPlain(int code) { return IsObjectKind(code); }
constexpr bool IsPlaced(int code) { return code > PlacedOffset && code <= PlacedOffset + KindCount; }
constexpr bool IsObject(int code) { return IsPlain(code) || IsPlaced(code); }
// The kind of an object's code, plain or placed.
constexpr TObjectKind KindOf(TCellCode code) { return TObjectKind(IsPlaced(code) ? code - PlacedOffset : code); }
constexpr TCellCode PlacedCode(TObjectKind k) { return TCellCode(k + PlacedOffset); }

// The playing field is columns and rows 1..FieldSize of the board.
constexpr int FieldSize = 8;
constexpr bool IsFieldCell(int c, int r) { return c >= 1 && c <= FieldSize && r >= 1 && r <= FieldSize; }

TObjectKind Complement(TObjectKind k);

// 10x10 cells, stored column by column: (c, r) is byte c * 10 + r. The field is
// columns and rows 1..8; the border ring stays 0 so that any 3x3 block can be read.
struct TBoard {
    std::array<TCellCode, 100> Cells{};

    TCellCode& operator()(int c, int r) { return Cells[c * 10 + r]; }
    TCellCode operator()(int c, int r) const { return Cells[c * 10 + r]; }
};

// One 8x8 level layout, stored column by column: (c, r) with c, r in 1..8 is byte
// (c - 1) * 8 + (r - 1). Nonzero means on. This is also the record layout of morbix.dat.
struct TLevelPattern {
    std::array<uint8_t, 64> Cells{};

    uint8_t& operator()(int c, int r) { return Cells[(c - 1) * 8 + (r - 1)]; }
    uint8_t operator()(int c, int r) const { return Cells[(c - 1) * 8 + (r - 1)]; }
    bool IsOn(int c, int r) const { return (*this)(c, r) != 0; }
};

constexpr int LevelCount = 100;

// Patterns 1..100 one after the other, 6400 bytes.
struct TLevelCollection {
    std::array<TLevelPattern, LevelCount> Patterns{};

    // k is 1-based; callers keep it within 1..LevelCount.
    TLevelPattern& Pattern(int k) { return Patterns[k - 1]; }
    const TLevelPattern& Pattern(int k) const { return Patterns[k - 1]; }
    static bool IsValidLevel(int k) { return k >= 1 && k <= LevelCount; }
};

// The clock's start value a set-up gives this board: 2 per object, and 2 more for every
// touching cell, diagonals included, that holds its complement. At most 64 * 18 = 1,152.
int16_t ClockStartValue(const TBoard& board);

static_assert(sizeof(TLevelPattern) == 64);
static_assert(sizeof(TLevelCollection) == 6400);

// ---- Positions of play ----
//
// What a board can hold between two moves, as set-up and the move rules leave it. Plain
// objects may stand anyhow: a set-up draws every kind anywhere. A placed object took its
// kind where no object of that kind stood in its block, and no object of its kind comes
// there while it stays placed (plain objects never come, and its own kind keeps another
// from being placed beside it): so no object of its kind stands in its block. The revert
// pass turns every placed object back as soon as no plain one is left, so placed objects
// stand only beside plain ones somewhere on the field. And the placed objects of a round
// were placed one after another: each held a kind of another pair before (its complement
// would have dissolved), which no earlier placed neighbour had taken; so there is an order
// in which every placed object has a kind of the two other pairs that none of the placed
// objects before it beside it has.
enum class TPositionFault : uint8_t {
    None,
    NoCellCode,          // a field cell holds no code of 0..12
    PlacedBesideItsKind, // a placed object and an object of its kind in one block
    OnlyPlacedObjects,   // placed objects and no plain one: the revert pass is due
    PlacedInNoOrder,     // no order of placings leaves these objects a kind to come from
};

struct TPositionCheck {
    TPositionFault Fault = TPositionFault::None;
    // The cells that show the fault, (column, row), in board order.
    std::vector<std::pair<int, int>> Cells;
};

TPositionCheck CheckPositionOfPlay(const TBoard& board);
inline bool IsPositionOfPlay(const TBoard& board) { return CheckPositionOfPlay(board).Fault == TPositionFault::None; }
