// The level collection: its hex texts in the settings file and the stock file morbix.dat.
#pragma once

#include "core/Board.h"
#include "data/ErrorReporter.h"
#include "data/SettingsFile.h"

#include <cstdint>
#include <string>

// 0..9 and A..E for 0..14; F for 15 and everything above.
char HexDigitChar(uint8_t v);
// 0..15 for 0..9, A..F, a..f. Any other character counts 15, so that its cells stay on,
// as the cells of a missing character do.
int HexDigitValue(char ch);

// "l" + k in decimal: l1 .. l100.
std::string LevelKey(int k);

// 16 hex digits, two per row from the top; bit 7 of a row byte is column 1.
std::string EncodeLevelText(const TLevelCollection& levels, int k);
// Turns off the cells of pattern k the text says are off; a short text is padded with F,
// characters after the 16th are ignored. Relies on the pattern being all on before.
void DecodeLevelText(TLevelCollection& levels, int k, const std::string& text);
// A stored level text as this copy writes the level it reads as: "ffffffffffffffff" and "F"
// both give "FFFFFFFFFFFFFFFF".
std::string LevelTextAsWritten(const std::string& text);

// All on, then the 100 texts; on a first run (the key "level" holding no integer or -1)
// the records of programDir + "morbix.dat" on top. False, after the message went through
// reporter, when that file is needed and can't be opened.
bool LoadLevels(TLevelCollection& levels, const TSettingsReader& settings,
                const std::string& programDir, TErrorReporter& reporter);

// Adds l1 .. l100 in order to the group of writes.
void SaveLevels(const TLevelCollection& levels, TSettingsTransaction& settings);
