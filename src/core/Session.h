// The session record of the game in progress: board, state, clock and options.
#pragma once

#include "core/Board.h"

#include <cstdint>

enum TGameState : uint8_t { gsPlaying = 0, gsSolved = 1, gsLost = 2, gsPaused = 3 };

// The three choices of the options dialog, kept in the settings file.
struct TGameOptions {
    int16_t LevelNo = 1;
    bool TimedMode = true;
    bool SoundOn = true;
};

struct TGameSession {
    TBoard Board;
    TBoard StartBoard;
    TGameState State = gsPlaying;
    TObjectKind SelectedKind = 1;
    int16_t TimeLeft = 0;
    int16_t TimeStart = 0;
    int16_t LevelNo = 1;
    bool TimedMode = true;
    bool SoundOn = true;

    TGameOptions Options() const { return {LevelNo, TimedMode, SoundOn}; }
};
