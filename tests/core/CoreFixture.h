// Shared fixture of the core tests: a game over a recording view, a counting random source and blank levels.
#pragma once

#include "core/Game.h"
#include "support/GameAccess.h"
#include "support/RecordingView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct CellValue {
    int c;
    int r;
    TCellCode code;
};

class CoreTest : public testing::Test {
protected:
    RecordingView view;
    RecordingRandom random;
    TLevelCollection levels;
    TGame game{view, view, random, levels};
    TGameSession& s = GameTestAccess::session(game);

    // Replaces the board in play by exactly these cells; the rest of the field is empty.
    void setBoard(std::initializer_list<CellValue> cells)
    {
        s.Board.Cells.fill(0);
        for (const CellValue& cell : cells)
            s.Board(cell.c, cell.r) = cell.code;
    }

    void setClock(int16_t left, int16_t start)
    {
        s.TimeLeft = left;
        s.TimeStart = start;
    }

    // The 64 DrawCell requests of a whole-field redraw, column outer, row inner.
    static std::vector<std::string> fieldRedraw()
    {
        std::vector<std::string> draws;
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                draws.push_back("DrawCell(" + std::to_string(c) + "," + std::to_string(r) + ")");
        return draws;
    }

    static std::vector<std::string> tick(int shown)
    {
        return {"StopTicks", "ShowClock(" + std::to_string(shown) + ")", "StartTicks"};
    }

    static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};
