// The three animations of one board cell: placing, dissolving and turning back.
#pragma once

#include "core/Random.h"

#include <array>
#include <cstdint>

class TBoardDrawing;
class TTickSource;

// The order in which a dissolve uncovers the 20 x 20 blocks of 2 x 2 pixels of a cell:
// entry i is block (Columns[i], Rows[i]). Built once per run.
struct TDissolveOrder {
    std::array<int16_t, 400> Columns{};
    std::array<int16_t, 400> Rows{};
};

// Fills the entries in row order, then swaps 5001 random pairs.
TDissolveOrder BuildDissolveOrder(TRandomSource& random);

class TCellAnimations {
public:
    // Draws through drawing (its pictures, CellBuffer and paint box) and waits on ticks.
    TCellAnimations(TBoardDrawing& drawing, const TDissolveOrder& order, TTickSource& ticks);

    // Each expects the board to hold the cell's new code and the screen to show the old one,
    // and leaves the cell as DrawCell draws the new code. Nothing is drawn without CellBuffer.
    void AnimatePlace(int16_t c, int16_t r);
    void AnimateDissolve(int16_t c, int16_t r);
    void AnimateRevert(int16_t c, int16_t r);

private:
    void grabCell(int c, int r);
    void showCell(int c, int r);

    TBoardDrawing& m_drawing;
    const TDissolveOrder& m_order;
    TTickSource& m_ticks;
};
