// What the main window keeps in the settings file: its place, the level number and the two
// flags, read at its creation and written, with the level texts, when it closes.
#pragma once

#include "core/Board.h"
#include "data/SettingsFile.h"

#include <cstdint>

// The values as the file holds them (32 bits); the window keeps the low 16 bits of the numbers.
struct TWindowSettings {
    int32_t Left = 100;
    int32_t Top = 50;
    int32_t LevelNo = 1;
    bool SoundOn = true;
    bool TimedMode = true;
};

// "left", "top", "level", "sound", "time" in that order, each with its default.
TWindowSettings ReadWindowSettings(const TSettingsFile& settings);

// The writes at close in their order: "left", "top", "level", "sound", "time", then the
// 100 level texts. A failed write throws EIniWriteError, and the rest is skipped.
void WriteWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                         const TLevelCollection& levels);
