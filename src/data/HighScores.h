// The ten best results with their players' names, and the name offered for the next result.
#pragma once

#include "data/ErrorReporter.h"
#include "data/Scrambler.h"
#include "data/SettingsFile.h"
#include "platform/ini/IniDocument.h"

#include <array>
#include <cstdint>
#include <string>

// The rows of the table.
constexpr int HighScoreRows = 10;
// The most characters of a name, and of a row as stored: a value of the settings file reads
// no more.
constexpr std::string::size_type HighScoreTextLimit = IniValueLimit;

// The name of a cleared row and of a player nobody has named yet.
inline constexpr const char* DefaultPlayerName = "Mr. Tazmo";

struct THighScoreEntry {
    std::string Name; // Windows-1252, at most HighScoreTextLimit characters
    int32_t Score = 0;
};

class THighScoreTable {
public:
    // Row 0 is the best; placing keeps the rows in descending order of Score.
    std::array<THighScoreEntry, HighScoreRows> Entries;
    std::string PlayerName;

    // Reads "player" and player0..player9. A row whose score part is no integer is reported
    // once and keeps its name with score 0; the other rows load all the same.
    void LoadHighScores(const TSettingsReader& settings, const TEntryScrambler& scrambler,
                        TErrorReporter& errors);
    // Writes "player" and the ten rows, each "<score>,<name>" cut to HighScoreTextLimit and
    // scrambled, as one transaction. Throws EIniWriteError, and the file is then as before.
    void SaveHighScores(TSettingsFile& settings, const TEntryScrambler& scrambler) const;
    // The same eleven keys set in a document (inside a transaction the caller runs).
    void WriteHighScores(IniDocument& document, const TEntryScrambler& scrambler) const;
    // The row the result takes, or -1 when it beats no row; a placed result gets PlayerName.
    int PlaceScore(int32_t score);
    void ClearHighScores();
    // The name typed for the result in row: it becomes that row's name and PlayerName.
    void NameEntry(int row, const std::string& name);
};
