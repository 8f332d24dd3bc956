// The dialog's table: shown in UTF-8, saved into the table the file holds at OK.
#include "data/HighScoreStore.h"

#include "platform/ini/Conversions.h"

#include <memory>

namespace {

// Load errors of the re-read inside a save were reported at the dialog's creation.
class SilentErrors : public TErrorReporter {
public:
    void ShowError(const TMessage&) override {}
};

} // namespace

THighScoreStore::THighScoreStore(TSettingsFile& settings, const TEntryScrambler& scrambler)
    : m_settings(settings), m_scrambler(scrambler)
{
}

void THighScoreStore::Load(TErrorReporter& errors)
{
    m_table.LoadHighScores(TSettingsReader(m_settings), m_scrambler, errors);
    m_readPlayer = m_table.PlayerName;
    m_placed.clear();
    m_clearUnsaved = false;
    m_pendingRow = -1;
}

THighScoreRow THighScoreStore::Row(int row) const
{
    const THighScoreEntry& entry = m_table.Entries.at(size_t(row));
    return {Cp1252ToUtf8(entry.Name), entry.Score};
}

std::string THighScoreStore::PlayerName() const
{
    return Cp1252ToUtf8(m_table.PlayerName);
}

int THighScoreStore::Place(int32_t score)
{
    m_pendingRow = m_table.PlaceScore(score);
    if (m_pendingRow >= 0)
        m_placed.push_back({score, m_table.PlayerName});
    return m_pendingRow;
}

void THighScoreStore::Confirm(const THighScoreConfirm& confirm)
{
    std::string typed = Utf8ToCp1252(confirm.TypedName);
    if (typed.size() > HighScoreTextLimit)
        typed.resize(HighScoreTextLimit);
    if (confirm.Clear) {
        m_table.ClearHighScores();
        m_placed.clear();
        m_clearUnsaved = true;
    } else if (m_pendingRow >= 0) {
        m_table.NameEntry(m_pendingRow, typed);
        m_placed.back().name = m_table.PlayerName;
    }
    m_pendingRow = -1;
}

THighScoreSaveResult THighScoreStore::Save(const THighScoreConfirm& confirm)
{
    Confirm(confirm);
    TSettingsTransaction save(m_settings);
    AddTo(save);
    // On a failure the file is as before; the results stay placed for the next save.
    return save.Commit();
}

void THighScoreStore::AddTo(TSettingsTransaction& transaction)
{
    auto written = std::make_shared<THighScoreTable>();
    transaction.Include(
        [this, written](IniDocument& document) {
            *written = m_table;
            // A table that is gone from the file (taken away by hand) is written as this copy
            // shows it, as it always was.
            bool inFile = document.value(SettingsSection, "player").has_value();
            for (int i = 0; i < int(written->Entries.size()) && !inFile; ++i)
                inFile = document.value(SettingsSection, "player" + std::to_string(i)).has_value();
            if (!m_clearUnsaved && inFile) {
                SilentErrors quiet;
                written->LoadHighScores(TSettingsReader(document), m_scrambler, quiet);
                for (const Placed& p : m_placed) {
                    written->PlayerName = p.name;
                    written->PlaceScore(p.score);
                }
                // The name as the file holds it, unless this copy changed it since it read it.
                written->PlayerName = m_table.PlayerName != m_readPlayer
                                          ? m_table.PlayerName
                                          : document.value(SettingsSection, "player").value_or(m_table.PlayerName);
            }
            written->WriteHighScores(document, m_scrambler);
        },
        [this, written] {
            m_table = *written;
            m_readPlayer = m_table.PlayerName;
            m_placed.clear();
            m_clearUnsaved = false;
        });
}

bool THighScoreStore::CanStoreName(const std::string& name)
{
    return Cp1252Holds(name);
}
