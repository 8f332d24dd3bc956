// Fuzzes writing the settings file: any bytes as kestrum.ini, one key written; the other
// lines stay byte for byte, and other keys chosen by the input read as before.
#include "FuzzSupport.h"

#include "data/SettingsFile.h"
#include "platform/ini/Conversions.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

const std::string S = SettingsSection;

const std::string Missing = "\x01missing";

// A key's text as the game reads it; its typed reads follow from the text alone.
std::string textOf(const IniDocument& file, const std::string& key)
{
    const std::string text = file.value(S, key).value_or(Missing);
    FUZZ_CHECK(text.size() <= 255);
    return text;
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
    while (q > from && (content[q - 1] == '\x1a' || fuzzIsBlank(content[q - 1]) || content[q - 1] == '\n'))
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
    const std::vector<std::string>& keys = fuzzGameKeys();
    FuzzedDataProvider fdp(data, size);
    // The controls come from the end, the file is the rest: the key written, the kind and
    // value of the write, and the other keys that must read the same after it.
    const size_t keyIndex = fdp.ConsumeIntegralInRange<size_t>(0, keys.size() - 1);
    const uint8_t kind = fdp.ConsumeIntegral<uint8_t>();
    const int32_t number = fdp.ConsumeIntegral<int32_t>();
    const uint16_t from = fdp.ConsumeIntegral<uint16_t>();
    const uint8_t length = fdp.ConsumeIntegral<uint8_t>();
    std::vector<size_t> others;
    for (int i = 0; i < 3; ++i) {
        const size_t other = fdp.ConsumeIntegralInRange<size_t>(0, keys.size() - 2);
        others.push_back(other < keyIndex ? other : other + 1);
    }
    const std::string content = fdp.ConsumeRemainingBytesAsString();

    const std::string path = fuzzScratch() + "/kestrum.ini";
    fuzzWriteFile(path, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    TSettingsFile settings(path);

    std::vector<std::string> before;
    const IniDocument oldFile(content);
    for (size_t i : others)
        before.push_back(textOf(oldFile, keys[i]));

    const std::string& key = keys[keyIndex];
    std::string text = fuzzStorable(content.substr(std::min<size_t>(from, content.size()), length));
    TSettingsTransaction write(settings);
    switch (kind % 3) {
    case 0: write.WriteInteger(S, key, number), text = IntToStr(number); break;
    case 1: write.WriteBool(S, key, number & 1), text = number & 1 ? "1" : "0"; break;
    default: write.WriteString(S, key, text); break;
    }
    FUZZ_CHECK(write.Commit().status == TSettingsSaveResult::Status::Saved);

    const std::string rewritten = fuzzReadFile(path);
    const IniDocument newFile(rewritten);
    FUZZ_CHECK(textOf(newFile, key) == text);
    for (size_t i = 0; i < others.size(); ++i)
        FUZZ_CHECK(textOf(newFile, keys[others[i]]) == before[i]);

    // Lines that are no game key (comments, other sections) are kept too: the write
    // replaces one line, or adds a key line, or a section header and a key line.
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
