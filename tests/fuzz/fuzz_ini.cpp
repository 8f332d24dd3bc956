// Fuzzes the settings file: any bytes as kestrum.ini, every game key read, one key written.
#include "FuzzSupport.h"

#include "data/SettingsFile.h"
#include "platform/ini/Conversions.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

const std::string S = SettingsSection;

const std::vector<std::string>& gameKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"left", "top", "level", "sound", "time", "player"};
        for (int i = 1; i <= 100; ++i)
            k.push_back("l" + std::to_string(i));
        for (int i = 0; i <= 9; ++i)
            k.push_back("player" + std::to_string(i));
        return k;
    }();
    return keys;
}

// Everything the game can see of one key: its text, and what the game's own read of it
// gives for the typed keys.
struct KeyView {
    std::string text;
    int32_t typed = 0;
    bool operator==(const KeyView&) const = default;
};

KeyView view(const TSettingsReader& settings, const std::string& key)
{
    KeyView v;
    v.text = settings.ReadString(S, key, "\x01missing");
    FUZZ_CHECK(v.text.size() <= 255);
    if (key == "left")
        v.typed = settings.ReadInteger(S, key, 100);
    else if (key == "top")
        v.typed = settings.ReadInteger(S, key, 50);
    else if (key == "level")
        v.typed = settings.ReadInteger(S, key, -1) == -1 ? 0 : settings.ReadInteger(S, key, 1);
    else if (key == "sound" || key == "time")
        v.typed = settings.ReadBool(S, key, true);
    return v;
}

bool blank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

// A text value the file gives back unchanged: one line, no blanks around it, no quotes
// around it, at most 255 bytes.
std::string storable(std::string s)
{
    if (s.size() > 255)
        s.resize(255);
    for (char& ch : s)
        if (ch == '\n' || ch == '\r' || ch == '\0')
            ch = '_';
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    while (!s.empty() && blank(s.front()))
        s.erase(0, 1);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s.front() = '_';
    return s;
}

bool byteOrderMark(const std::string& content)
{
    return content.rfind("\xEF\xBB\xBF", 0) == 0;
}

// Where the ^Z bytes begin that end the file among its last blanks and line breaks.
size_t endMark(const std::string& content)
{
    size_t q = content.size();
    const size_t from = byteOrderMark(content) ? 3 : 0;
    while (q > from && (content[q - 1] == '\x1a' || blank(content[q - 1]) || content[q - 1] == '\n'))
        --q;
    return std::min(content.find('\x1a', q), content.size());
}

// Line texts as the file holds them, after its byte order mark and up to its end mark: lines
// end with "\r\n", "\n" or a lone "\r"; a last line without a break counts the same as one
// with it.
std::vector<std::string> lineTexts(const std::string& content)
{
    std::vector<std::string> lines;
    const size_t end = endMark(content);
    size_t start = byteOrderMark(content) ? 3 : 0;
    while (start < end) {
        size_t stop = start;
        while (stop < end && content[stop] != '\n' && content[stop] != '\r')
            ++stop;
        lines.push_back(content.substr(start, stop - start));
        start = stop + (content.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    size_t i = 0;
    for (const std::string& line : whole)
        if (i < part.size() && line == part[i])
            ++i;
    return i == part.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    // The controls come from the end, the file is the rest.
    const size_t keyIndex = fdp.ConsumeIntegralInRange<size_t>(0, gameKeys().size() - 1);
    const uint8_t kind = fdp.ConsumeIntegral<uint8_t>();
    const int32_t number = fdp.ConsumeIntegral<int32_t>();
    const uint16_t from = fdp.ConsumeIntegral<uint16_t>();
    const uint8_t length = fdp.ConsumeIntegral<uint8_t>();
    const std::string content = fdp.ConsumeRemainingBytesAsString();

    // Every byte survives the code page's round trip; broken UTF-8 must not crash.
    FUZZ_CHECK(Utf8ToCp1252(Cp1252ToUtf8(content)) == content);
    (void)Cp1252ToUtf8(Utf8ToCp1252(content));

    const std::string path = fuzzScratch() + "/kestrum.ini";
    fuzzWriteFile(path, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    TSettingsFile settings(path);

    std::vector<KeyView> before;
    const TSettingsReader oldFile(settings);
    for (const std::string& key : gameKeys())
        before.push_back(view(oldFile, key));

    const std::string& key = gameKeys()[keyIndex];
    const std::string text = storable(content.substr(std::min<size_t>(from, content.size()), length));
    TSettingsTransaction write(settings);
    switch (kind % 3) {
    case 0: write.WriteInteger(S, key, number); break;
    case 1: write.WriteBool(S, key, number & 1); break;
    default: write.WriteString(S, key, text); break;
    }
    write.Commit();
    const TSettingsReader newFile(settings);
    switch (kind % 3) {
    case 0: FUZZ_CHECK(newFile.ReadInteger(S, key, number ^ 1) == number); break;
    case 1: FUZZ_CHECK(newFile.ReadBool(S, key, !(number & 1)) == bool(number & 1)); break;
    default: FUZZ_CHECK(newFile.ReadString(S, key, text + "x") == text); break;
    }

    for (size_t i = 0; i < gameKeys().size(); ++i)
        if (i != keyIndex)
            FUZZ_CHECK(view(newFile, gameKeys()[i]) == before[i]);

    // Lines that are no game key (comments, other sections) are kept too: the write
    // replaces one line, or adds a key line, or a section header and a key line.
    const std::string rewritten = fuzzReadFile(path);
    FUZZ_CHECK(content.substr(endMark(content)) == rewritten.substr(endMark(rewritten)));
    FUZZ_CHECK(byteOrderMark(content) == byteOrderMark(rewritten));
    const std::vector<std::string> oldLines = lineTexts(content);
    const std::vector<std::string> newLines = lineTexts(rewritten);
    if (newLines.size() == oldLines.size()) {
        size_t changed = 0;
        for (size_t i = 0; i < oldLines.size(); ++i)
            changed += oldLines[i] != newLines[i];
        FUZZ_CHECK(changed <= 1);
    } else {
        FUZZ_CHECK(newLines.size() > oldLines.size() && newLines.size() <= oldLines.size() + 3);
        FUZZ_CHECK(isSubsequence(oldLines, newLines));
    }
    return 0;
}
