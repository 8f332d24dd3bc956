// Loading, saving and placing the high-score table.
#include "data/HighScores.h"

#include "platform/ini/Conversions.h"

namespace {

// Turns the table into settings text and back: each row becomes "score,name", scrambled under its
// own numbered key, while the player's name stands unscrambled under "player". PlaceScore enters a
// result under the current PlayerName, and NameEntry can then rename the row it returned. Loading
// does not sort, so placing relies on rows already in falling order.
std::string entryKey(int row)
{
    return "player" + std::to_string(row);
}

} // namespace

void THighScoreTable::LoadHighScores(const TSettingsReader& settings,
                                     const TEntryScrambler& scrambler, TErrorReporter& errors)
{
    PlayerName = settings.ReadString(SettingsSection, "player", DefaultPlayerName);
    for (int i = 0; i < int(Entries.size()); ++i) {
        THighScoreEntry& entry = Entries[i];
        const std::string text =
            scrambler.Unscramble(settings.ReadString(SettingsSection, entryKey(i), ""));
        if (text.empty()) {
            entry = {DefaultPlayerName, 0};
            continue;
        }
        // Only the first comma splits, so a name may hold commas: "12,a,b" gives score 12 and name
        // "a,b".
        const std::string::size_type comma = text.find(',');
        const std::string scorePart = comma == std::string::npos ? "" : text.substr(0, comma);
        entry.Name = comma == std::string::npos ? text : text.substr(comma + 1);
        // A score that cannot be read leaves the row with its name and 0.
        entry.Score = 0;
        int32_t score = 0;
        if (StrToInt(scorePart, score))
            entry.Score = score;
        else
            // Reported, but the rows after it still load: stopping here would lose them at
            // the next save.
            errors.ShowError({TMessageCode::NotAnInteger, Cp1252ToUtf8(scorePart), 0});
    }
}

void THighScoreTable::SaveHighScores(TSettingsFile& settings,
                                     const TEntryScrambler& scrambler) const
{
    settings.Ini().update([&](IniDocument& document) { WriteHighScores(document, scrambler); });
}

void THighScoreTable::WriteHighScores(IniDocument& document, const TEntryScrambler& scrambler) const
{
    document.setValue(SettingsSection, "player", PlayerName);
    for (int i = 0; i < int(Entries.size()); ++i) {
        std::string text = IntToStr(Entries[i].Score) + "," + Entries[i].Name;
        // The score comes first, so the cut takes the end of the name.
        if (text.size() > HighScoreTextLimit)
            text.resize(HighScoreTextLimit);
        document.setValue(SettingsSection, entryKey(i), scrambler.Scramble(text));
    }
}

int THighScoreTable::PlaceScore(int32_t score)
{
    // The smallest row whose score is below the new one: equal scores keep the older above.
    int row = int(Entries.size());
    // The scan runs on to the top, so the highest lower row wins: 30 placed into 50, 30, 10 gets
    // row 2.
    for (int j = int(Entries.size()) - 1; j >= 0; --j)
        if (Entries[j].Score < score)
            row = j;
    if (row == int(Entries.size()))
        return -1;
    // Going from the bottom up copies each row before it is overwritten; the last row drops out.
    for (int k = int(Entries.size()) - 2; k >= row; --k)
        Entries[k + 1] = Entries[k];
    Entries[row] = {PlayerName, score};
    return row;
}

void THighScoreTable::ClearHighScores()
{
    for (THighScoreEntry& entry : Entries)
        entry = {DefaultPlayerName, 0};
    PlayerName = DefaultPlayerName;
}

void THighScoreTable::NameEntry(int row, const std::string& name)
{
    const std::string cut = name.substr(0, HighScoreTextLimit);
    // The player's name changes even when row is -1.
    PlayerName = cut;
    if (row >= 0 && row < int(Entries.size()))
        Entries[row].Name = cut;
}
