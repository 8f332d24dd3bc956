// Fuzzes the high-score rows: any player rows in kestrum.ini loaded, and where the input
// asks, saved and loaded again.
#include "FuzzSupport.h"

#include "data/HighScores.h"
#include "platform/ini/Conversions.h"
#include "support/RecordingErrors.h"

#include <vector>

namespace {

bool validUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t j = 1; j < n; ++j)
            if ((static_cast<unsigned char>(s[i + j]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

// How a row reads: empty is a cleared row; else the name after the first comma and the
// score before it, which may fail to convert.
struct Row {
    THighScoreEntry entry;
    bool bad = false;
    std::string scorePart;
};

Row rowOf(const std::string& text)
{
    Row row;
    if (text.empty()) {
        row.entry = {DefaultPlayerName, 0};
        return row;
    }
    const size_t comma = text.find(',');
    row.scorePart = comma == std::string::npos ? "" : text.substr(0, comma);
    row.entry.Name = comma == std::string::npos ? text : text.substr(comma + 1);
    row.bad = !StrToInt(row.scorePart, row.entry.Score);
    if (row.bad)
        row.entry.Score = 0;
    return row;
}

// What the file gives back of a stored row: one line, blanks around it dropped.
std::string asStored(std::string text)
{
    for (char& ch : text)
        if (ch == '\n' || ch == '\r' || ch == '\0')
            ch = ' ';
    while (!text.empty() && fuzzIsBlank(text.back()))
        text.pop_back();
    return text;
}

// The scrambler turns each letter or digit by an amount that depends on its place alone:
// the amounts for the 255 places a stored text can have, read once off the scrambled form
// of a text of 'A's, give the harness its own scramble and unscramble without the generator.
class Rotation {
public:
    explicit Rotation(const TEntryScrambler& scrambler)
        : m_alphabet(scrambler.Alphabet)
    {
        for (char ch : scrambler.Scramble(std::string(255, m_alphabet[0])))
            m_shifts.push_back(m_alphabet.find(ch));
    }

    std::string turned(std::string text, bool back) const
    {
        const size_t n = m_alphabet.size();
        for (size_t i = 0; i < text.size() && i < m_shifts.size(); ++i) {
            const size_t j = m_alphabet.find(text[i]);
            if (j != std::string::npos)
                text[i] = m_alphabet[(j + (back ? n - m_shifts[i] : m_shifts[i])) % n];
        }
        return text;
    }

private:
    std::string m_alphabet;
    std::vector<size_t> m_shifts;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Bits 0..9 of bytes 0 and 1 say which rows are stored as the scrambled form of their
    // text and which as they stand; bit 10 says the table is saved and loaded again. The rest
    // is "player", then player0..9, one per line.
    const unsigned controls = data[0] | data[1] << 8;
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::vector<std::string> pieces;
    size_t start = 0;
    while (pieces.size() < 11 && start <= rest.size()) {
        size_t nl = rest.find('\n', start);
        if (nl == std::string::npos || pieces.size() == 10)
            nl = rest.size();
        pieces.push_back(rest.substr(start, nl - start));
        start = nl + 1;
    }

    const TEntryScrambler& scrambler = HighScoreScrambler();
    static const Rotation rotation(scrambler);
    std::string file = "[Morbix V2.0]\n";
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string value = pieces[i];
        if (i > 0 && (controls >> (i - 1) & 1))
            value = rotation.turned(value.substr(0, 255), false);
        file += (i == 0 ? std::string("player") : "player" + std::to_string(i - 1)) + "=" + value + "\n";
    }

    // The load reads the file from memory; only the save below writes one.
    THighScoreTable table;
    RecordingErrors reporter;
    const TSettingsReader stored(TSettingsFile(fuzzMemoryFile(file)));
    table.LoadHighScores(stored, scrambler, reporter);
    FUZZ_CHECK(table.PlayerName.size() <= 255);

    // Each row as it reads, each bad score reported once, as readable text.
    std::vector<TMessage> expectedMessages;
    for (int i = 0; i < 10; ++i) {
        const Row row = rowOf(rotation.turned(
            stored.ReadString(SettingsSection, "player" + std::to_string(i), ""), true));
        FUZZ_CHECK(table.Entries[size_t(i)].Name == row.entry.Name);
        FUZZ_CHECK(table.Entries[size_t(i)].Score == row.entry.Score);
        FUZZ_CHECK(row.entry.Name.size() <= 255);
        if (row.bad)
            expectedMessages.push_back({TMessageCode::NotAnInteger, Cp1252ToUtf8(row.scorePart), 0});
    }
    FUZZ_CHECK(reporter.messages == expectedMessages);
    for (const TMessage& m : reporter.messages)
        FUZZ_CHECK(validUtf8(m.text));
    if (!(controls >> 10 & 1))
        return 0;

    // Saved over the file and loaded again, every row comes back as its joined text reads,
    // with no error.
    const std::string path = fuzzScratch() + "/kestrum.ini";
    fuzzWriteFile(path, reinterpret_cast<const uint8_t*>(file.data()), file.size());
    TSettingsFile settings(path);
    table.SaveHighScores(settings, scrambler);
    THighScoreTable again;
    RecordingErrors quiet;
    again.LoadHighScores(TSettingsReader(settings), scrambler, quiet);
    FUZZ_CHECK(quiet.messages.empty());
    for (size_t i = 0; i < 10; ++i) {
        std::string joined = IntToStr(table.Entries[i].Score) + "," + table.Entries[i].Name;
        joined.resize(std::min<size_t>(joined.size(), 255));
        const Row row = rowOf(asStored(joined));
        FUZZ_CHECK(!row.bad);
        FUZZ_CHECK(again.Entries[i].Name == row.entry.Name);
        FUZZ_CHECK(again.Entries[i].Score == table.Entries[i].Score);
    }
    return 0;
}
