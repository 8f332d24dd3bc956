// What the main window keeps in the settings file: its place and the game's options,
// read at its creation and written, with the level texts, when it closes.
#pragma once

#include "core/Board.h"
#include "core/Session.h"
#include "data/SettingsFile.h"

#include <cstdint>

class THighScoreStore;

// The main window's place where the file has none, and where a stored one is off every screen.
constexpr int32_t DefaultWindowLeft = 100;
constexpr int32_t DefaultWindowTop = 50;

// The place as the file holds it (32 bits), and the game's options: of "level" the game
// keeps the low 16 bits.
struct TWindowSettings {
    int32_t Left = DefaultWindowLeft;
    int32_t Top = DefaultWindowTop;
    TGameOptions Options;
};

// "left", "top", "level", "sound", "time" in that order, each with its default. The values
// the window starts with are noted with the file (TSettingsReader::NoteStart).
TWindowSettings ReadWindowSettings(const TSettingsReader& settings);

// The level the close writes: the one the board was set up from. A number outside
// 1..100 plays level 1, and written back it would read as a first run (-1) or keep
// pointing nowhere.
int32_t PlayedLevel(int32_t levelNo);

// The close's writes, "left", "top", "level" (the played level), "sound", "time", then
// the 100 level texts, as one transaction: after any fault the file holds all of them or
// none. Throws EIniWriteError, and the file is then as before.
void WriteWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                         const TLevelCollection& levels, THighScoreStore* scores = nullptr);

// The same, with its failure as a result instead of an exception; on a file that could not be
// read at the start nothing is written (NotWritten). The results of scores that no save has
// written yet (a failed OK, an entry the ending confirmed) go in with the same replacement.
[[nodiscard]] TSettingsSaveResult SaveWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                                                     const TLevelCollection& levels,
                                                     THighScoreStore* scores = nullptr);
