// The session record of the game in progress: board, state, clock and options.
#pragma once

#include "core/Board.h"

#include <cstdint>

enum TGameState : uint8_t { gsPlaying = 0, gsSolved = 1, gsLost = 2, gsPaused = 3 };

// The three choices of the options dialog, kept in the settings file. The one record of
// them: the settings read it, the session holds it, the dialog edits a copy, all by name.
struct TGameOptions {
    int16_t LevelNo = 1;
    bool TimedMode = true;
    bool SoundOn = true;
};

// The session holds the options as its own fields: session.LevelNo, session.SoundOn, ...
struct TGameSession : TGameOptions {
    TBoard Board;
    TBoard StartBoard;
    TGameState State = gsPlaying;
    TObjectKind SelectedKind = 1;
    int16_t TimeLeft = 0;
    int16_t TimeStart = 0;

    const TGameOptions& Options() const { return *this; }
};
