// The high-score table as the dialog uses it: the rows to show with names in UTF-8, the
// results placed, and OK's save into the table as the file holds it at that moment.
#pragma once

#include "data/ErrorReporter.h"
#include "data/HighScores.h"
#include "data/Scrambler.h"
#include "data/SettingsFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One row as the dialog shows it.
struct THighScoreRow {
    std::string Name; // UTF-8
    int32_t Score = 0;
};

// What OK in the dialog confirms.
struct THighScoreConfirm {
    bool Clear = false;     // "Bestenliste löschen" ticked: the table and name start again
    std::string TypedName;  // UTF-8, for the result placed last; any length
};

// What became of a save.
using THighScoreSaveResult = TSettingsSaveResult;

class THighScoreStore {
public:
    // settings and scrambler must outlive the store.
    THighScoreStore(TSettingsFile& settings, const TEntryScrambler& scrambler);

    // Reads "player" and the ten rows (the dialog's creation); a row whose score part is no
    // integer is reported through errors.
    void Load(TErrorReporter& errors);

    THighScoreRow Row(int row) const;
    std::string PlayerName() const; // UTF-8
    // Whether a name (UTF-8) is stored as it stands: the file's code page holds every
    // character of it. The name field takes nothing else.
    static bool CanStoreName(const std::string& name);

    // Places a new result under the player's name; its row, or -1 when it beats no row. The
    // result placed last is the one a later Save names.
    int Place(int32_t score);
    // The row of the result placed last and not saved yet, or -1.
    int PendingRow() const { return m_pendingRow; }

    // OK: inside the settings lock the table is read again as the file holds it now, the
    // results this copy placed since its last save are placed into it by the same rule (the
    // last with the typed name, cut to 255 characters of Windows-1252), and the table and name
    // are written as one transaction. Alone, that is the table this copy shows. With Clear
    // ticked the cleared table is written. The table shown afterwards is the one written.
    THighScoreSaveResult Save(const THighScoreConfirm& confirm);

    // OK's change of the table this copy shows, without the save: the name goes to the result
    // placed last, or the table is cleared. Save does this first.
    void Confirm(const THighScoreConfirm& confirm);
    // Whether the table holds what no save has written yet: results placed and confirmed
    // since the last save that succeeded, or a clearing. A result whose name is still being
    // entered waits for it (Confirm).
    bool HasUnsaved() const { return m_pendingRow < 0 && (!m_placed.empty() || m_clearUnsaved); }
    // Adds the table's save, as Save makes it, to another group of writes (the close); the
    // table shown is the one written once that group's Commit succeeds.
    void AddTo(TSettingsTransaction& transaction);

    // The rows as the file keeps them (Windows-1252 names).
    const THighScoreTable& Table() const { return m_table; }

private:
    struct Placed {
        int32_t score;
        std::string name; // Windows-1252
    };

    TSettingsFile& m_settings;
    const TEntryScrambler& m_scrambler;
    THighScoreTable m_table;
    std::vector<Placed> m_placed; // since the last save, in order
    std::string m_readPlayer;     // "player" as loaded or last saved
    bool m_clearUnsaved = false;  // cleared since the last save
    int m_pendingRow = -1;
};
