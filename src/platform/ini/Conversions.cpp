// Strict integer conversion and the Windows-1252 code page.
#include "platform/ini/Conversions.h"

#include <array>

// Converts between text and 32-bit integers, and between Windows-1252 bytes and UTF-8. StrToInt
// reads its text once from left to right and assigns value last, after every character has been
// accepted. Both code page directions share one table for the bytes 0x80 to 0x9F: Cp1252ToUtf8
// indexes it by byte, Utf8ToCp1252 searches it by code point. Cp1252Holds runs the two one after
// the other. No state is kept between calls.
bool StrToInt(const std::string& text, int32_t& value)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < n && text[i] == '$') {
        ++i;
        // Without this test a lone "$" would skip the loop and pass as 0.
        if (i == n)
            return false;
        uint64_t v = 0;
        for (; i < n; ++i) {
            const char ch = text[i];
            int d;
            if (ch >= '0' && ch <= '9')
                d = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                d = ch - 'A' + 10;
            else
                return false;
            v = v * 16 + uint64_t(d);
            // Tested after each digit, so v never exceeds 32 bits before the next multiplication
            // and cannot overflow; leading zeros cost nothing.
            if (v > 0xFFFFFFFFull)
                return false;
        }
        uint32_t bits = uint32_t(v);
        // Unsigned negation wraps instead of overflowing: "-$FFFFFFFF" gives 1.
        if (negative)
            bits = 0u - bits;
        value = int32_t(bits);
        return true;
    }
    if (i == n)
        return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + (ch - '0');
        // The limit is one above INT32_MAX so that "-2147483648" gets through; the same digits
        // without a minus fail after the loop.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

std::string IntToStr(int32_t value)
{
    return std::to_string(value);
}

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones stand for themselves.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough here, as the largest code point in the table is 0x2122. For example
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return char(cp);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == cp)
            return char(0x80 + i);
    return '?';
}

} // namespace

std::string Cp1252ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // The smallest code point that needs this many bytes; a longer encoding than necessary,
        // such as C0 80 for 0, is refused by it.
        char32_t min;
        if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, min = 0x10000;
        } else {
            out += '?';
            ++i;
            continue;
        }
        int k = 1;
        for (; k < len && i + k < n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // A broken sequence costs one '?' for its lead byte; what follows is read anew.
            out += '?';
            ++i;
            continue;
        }
        out += cp1252Byte(cp);
        i += size_t(len);
    }
    return out;
}

bool Cp1252Holds(const std::string& text)
{
    // A real '?' comes back unchanged, while one put in for something else differs from the
    // original bytes.
    return Cp1252ToUtf8(Utf8ToCp1252(text)) == text;
}
