// Fuzzes reading the settings file: any bytes as kestrum.ini, parsed once, a few reads of a
// game key checked against a plain line-by-line reading of the same rules.
#include "FuzzSupport.h"

#include "data/SettingsFile.h"
#include "platform/ini/Conversions.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace {

const std::string S = SettingsSection;
const std::string Missing = "\x01missing";

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && fuzzIsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && fuzzIsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto up = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch; };
        if (up(a[i]) != up(b[i]))
            return false;
    }
    return true;
}

// The value of key in section, read line by line: the first section of the name, in it the
// first key line of the name.
std::optional<std::string> referenceValue(std::string_view file, std::string_view section,
                                          std::string_view key)
{
    if (file.substr(0, 3) == "\xEF\xBB\xBF")
        file.remove_prefix(3);
    // ^Z bytes among the last blanks and line breaks end the file.
    size_t end = file.size();
    while (end > 0 && (file[end - 1] == '\x1a' || file[end - 1] == '\n' || fuzzIsBlank(file[end - 1])))
        --end;
    file = file.substr(0, file.find('\x1a', end));

    bool inside = false;
    while (!file.empty()) {
        const size_t lineEnd = std::min(file.find_first_of("\r\n"), file.size());
        const std::string_view line = trimmed(file.substr(0, lineEnd));
        file.remove_prefix(std::min(file.size(), lineEnd + (file.substr(lineEnd, 2) == "\r\n" ? 2 : 1)));

        if (line.starts_with('[')) {
            const size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue; // no header, and no key either
            if (inside)
                return std::nullopt;
            inside = sameName(trimmed(line.substr(1, close - 1)), trimmed(section));
            continue;
        }
        const size_t eq = line.find('=');
        if (!inside || line.starts_with(';') || eq == std::string_view::npos
            || !sameName(trimmed(line.substr(0, eq)), trimmed(key)))
            continue;
        std::string_view value = trimmed(line.substr(eq + 1));
        value = trimmed(value.substr(0, value.find('\0')));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, 255));
    }
    return std::nullopt;
}

// Blanks, a sign, then decimal digits or "$" and hex digits ("0x" counts as "$"), in range.
std::optional<int32_t> referenceInteger(std::string text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    std::string_view s = text;
    s.remove_prefix(std::min(s.size(), s.find_first_not_of(" \t")));
    const bool negative = s.starts_with('-');
    if (negative || s.starts_with('+'))
        s.remove_prefix(1);
    const bool hex = s.starts_with('$');
    if (hex)
        s.remove_prefix(1);
    if (s.empty() || s.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != s.npos)
        return std::nullopt;
    uint64_t magnitude = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), magnitude, hex ? 16 : 10).ec != std::errc())
        return std::nullopt;
    if (hex) {
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
        return int32_t(negative ? 0u - uint32_t(magnitude) : uint32_t(magnitude));
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    return int32_t(negative ? -int64_t(magnitude) : int64_t(magnitude));
}

// Letters whose bit is set change case; bits 0 and 1 of blanks put a blank before and after.
std::string variant(const std::string& name, uint32_t caseBits, uint8_t blanks)
{
    std::string v = name;
    for (size_t i = 0; i < v.size(); ++i)
        if ((caseBits >> (i % 32) & 1) && ((v[i] | 0x20) >= 'a' && (v[i] | 0x20) <= 'z'))
            v[i] ^= 0x20;
    return (blanks & 1 ? " " : "") + v + (blanks & 2 ? "\t" : "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    // The controls come from the end, the file is the rest.
    const std::string& key = fuzzGameKeys()[fdp.ConsumeIntegralInRange<size_t>(0, fuzzGameKeys().size() - 1)];
    const uint32_t caseBits = fdp.ConsumeIntegral<uint32_t>();
    const uint8_t blanks = fdp.ConsumeIntegral<uint8_t>();
    const int32_t fallback = fdp.ConsumeIntegral<int32_t>();
    const std::string content = fdp.ConsumeRemainingBytesAsString();

    const TSettingsReader settings(TSettingsFile(fuzzMemoryFile(content)));
    const std::optional<std::string> expected = referenceValue(content, S, key);

    const std::string text = settings.ReadString(S, key, Missing);
    FUZZ_CHECK(text == expected.value_or(Missing));
    // The windows show it in UTF-8 and store what comes back: every byte survives, and broken
    // UTF-8 must not crash.
    FUZZ_CHECK(Utf8ToCp1252(Cp1252ToUtf8(text)) == text);
    (void)Cp1252ToUtf8(Utf8ToCp1252(text));
    const std::string otherCase = variant(key, caseBits, blanks);
    FUZZ_CHECK(settings.ReadString(variant(S, ~caseBits, blanks >> 2), otherCase, Missing) == text);

    const int32_t number = referenceInteger(expected.value_or("")).value_or(fallback);
    FUZZ_CHECK(settings.ReadInteger(S, otherCase, fallback) == number);
    const bool flag = fallback & 1;
    FUZZ_CHECK(settings.ReadBool(S, key, flag) == (referenceInteger(expected.value_or("")).value_or(flag) != 0));

    // No line can hold a name with '=' in it.
    FUZZ_CHECK(settings.ReadString(S, key + "=", Missing) == Missing);
    FUZZ_CHECK(settings.ReadInteger(S, key + "=", fallback) == fallback);
    return 0;
}
