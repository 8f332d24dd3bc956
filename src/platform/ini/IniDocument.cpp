// Private-profile parsing of one INI file's bytes, indexed once, and line-preserving edits.
#include "platform/ini/IniDocument.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char EndOfFile = 0x1A; // ^Z, the old end-of-file mark

bool isBlank(char ch)
{
    // '\n' is left out while '\r' counts, so the constructor's scan back over the end of the file
    // has to test for '\n' itself.
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

bool isLineBreak(char ch)
{
    return ch == '\n' || ch == '\r';
}

std::string trimmed(const std::string& s, size_t from = 0, size_t to = std::string::npos)
{
    to = std::min(to, s.size());
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

std::string folded(std::string s)
{
    // Only a to z change; bytes above 0x7F stay as they are whatever the locale, so accented
    // letters match only in the same case.
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return s;
}

std::string withoutLineBreaks(std::string s)
{
    for (char& ch : s)
        if (isLineBreak(ch) || ch == '\0')
            ch = ' ';
    return s;
}

// What a reader gets of a stored value.
std::string finished(const std::string& raw)
{
    std::string value = trimmed(raw);
    // The old functions handed back C strings: a NUL ends the value.
    const size_t nul = value.find('\0');
    if (nul != std::string::npos)
        value = trimmed(value, 0, nul);
    // Quotes go after the trimming and nothing is trimmed again, so blanks inside them survive: `"
    // a "` reads as a with a blank on each side. The size check keeps a lone quote character from
    // matching itself as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // The limit counts what is left once the quotes are gone, so 255 characters in quotes still
    // read whole.
    if (value.size() > IniValueLimit)
        value.resize(IniValueLimit);
    return value;
}

// A value that ends in ^Z would end the file where its line comes last. In quotes, which a
// read drops, it reads wherever it stands as it reads away from the end.
std::string storedForm(const std::string& value)
{
    const std::string text = trimmed(value);
    return !text.empty() && text.back() == EndOfFile ? '"' + text + '"' : value;
}

// Whether the last line of text, which ends with a line break, holds only blanks.
bool lastLineBlank(const std::string& text, size_t from)
{
    // Takes off one line ending, be it "\n", "\r\n" or "\r", then looks back to the break before
    // it. "a\n\n" gives true, "a\n" gives false.
    size_t end = text.size();
    if (end > from && text[end - 1] == '\n')
        --end;
    if (end > from && text[end - 1] == '\r')
        --end;
    for (size_t i = end; i > from && !isLineBreak(text[i - 1]); --i)
        if (!isBlank(text[i - 1]))
            return false;
    return true;
}

} // namespace

IniDocument::IniDocument(std::string bytes)
    : m_bytes(std::move(bytes))
{
    if (m_bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        m_begin = 3;
    // ^Z bytes among the blanks and line breaks that end the file end it there.
    size_t q = m_bytes.size();
    while (q > m_begin && (m_bytes[q - 1] == EndOfFile || isBlank(m_bytes[q - 1]) || m_bytes[q - 1] == '\n'))
        --q;
    // The first ^Z of that closing run is the end: in "a=1\n" followed by two ^Z, q is 3 and m_end
    // 4. A ^Z with other text after it lies before q and stays an ordinary character.
    const size_t mark = m_bytes.find(EndOfFile, q);
    m_end = mark == std::string::npos ? m_bytes.size() : mark;
}

// Finds a section in one pass over the original bytes and keeps the result, even for a name that
// isn't there, so each name is scanned for once. The offsets stay valid because m_bytes doesn't
// change after construction; edits live in the keys and are merged in by bytes().
IniDocument::Section& IniDocument::section(const std::string& foldedName) const
{
    const auto known = m_sections.find(foldedName);
    if (known != m_sections.end())
        return known->second;
    Section& s = m_sections[foldedName];

    const char* const bytes = m_bytes.data();
    bool inside = false;
    size_t pos = m_begin;
    while (pos < m_end) {
        size_t textEnd = pos;
        while (textEnd < m_end && !isLineBreak(bytes[textEnd]))
            ++textEnd;
        size_t next = textEnd;
        if (next < m_end)
            next += bytes[next] == '\r' && next + 1 < m_end && bytes[next + 1] == '\n' ? 2 : 1;

        size_t i = pos;
        while (i < textEnd && isBlank(bytes[i]))
            ++i;
        if (i < textEnd && bytes[i] == '[') {
            // A header without its ']' is no header; its section goes on.
            const void* close = std::memchr(bytes + i + 1, ']', textEnd - i - 1);
            if (close) {
                // The next complete header ends the scan, even one of the same name, which is why
                // a repeated section is not read.
                if (inside)
                    break;
                const size_t closeAt = size_t(static_cast<const char*>(close) - bytes);
                if (folded(trimmed(m_bytes, i + 1, closeAt)) == foldedName) {
                    inside = s.inFile = true;
                    // With no keys yet, added ones go right below the header; each key line then
                    // moves the place down. Comments and blank lines after the last key thus stay
                    // below the added keys.
                    s.insertAt = next;
                    s.needsEol = next == textEnd;
                }
            }
        } else if (inside && i < textEnd && bytes[i] != ';') {
            // The first '=' splits the line, so a value may hold more of them: "a=b=c" is key a
            // with value b=c.
            const void* eq = std::memchr(bytes + i, '=', textEnd - i);
            if (eq) {
                const size_t eqAt = size_t(static_cast<const char*>(eq) - bytes);
                size_t nameEnd = eqAt;
                while (nameEnd > i && isBlank(bytes[nameEnd - 1]))
                    --nameEnd;
                // emplace does nothing for a name already indexed, so the first key wins. The
                // index holds positions in keys rather than pointers, which a growing vector would
                // invalidate.
                if (s.index.emplace(folded(m_bytes.substr(i, nameEnd - i)), s.keys.size()).second) {
                    Key key;
                    key.lineBegin = pos;
                    key.nameBegin = i;
                    key.nameEnd = nameEnd;
                    key.valueBegin = eqAt + 1;
                    key.textEnd = textEnd;
                    s.keys.push_back(key);
                }
                // A repeated key moves the insertion place too, although it isn't indexed.
                s.insertAt = next;
                s.needsEol = next == textEnd;
            }
        }
        pos = next;
    }
    return s;
}

std::optional<std::string> IniDocument::value(const std::string& section,
                                              const std::string& key) const
{
    const Section& s = this->section(folded(trimmed(section)));
    const auto found = s.index.find(folded(trimmed(key)));
    if (found == s.index.end())
        return std::nullopt;
    const Key& k = s.keys[found->second];
    // A value set here gets the same treatment as one from the file, so it reads now as it will
    // after saving and loading.
    if (k.written)
        return finished(*k.written);
    return finished(m_bytes.substr(k.valueBegin, k.textEnd - k.valueBegin));
}

void IniDocument::setValue(const std::string& section, const std::string& key,
                           const std::string& value)
{
    // Line breaks become blanks before the trimming, so one at the end of a name vanishes instead
    // of leaving a blank.
    const std::string sectionName = trimmed(withoutLineBreaks(section));
    const std::string keyName = trimmed(withoutLineBreaks(key));
    const std::string foldedSection = folded(sectionName);
    Section& s = this->section(foldedSection);
    // Only the first key set in a missing section registers it; a second entry in m_addedSections
    // would write the section twice.
    if (!s.inFile && !s.added) {
        s.added = true;
        s.header = sectionName;
        m_addedSections.push_back(foldedSection);
    }
    const auto [at, isNew] = s.index.emplace(folded(keyName), s.keys.size());
    if (isNew) {
        Key k;
        k.added = true;
        k.name = keyName;
        s.keys.push_back(std::move(k));
    }
    // A later call for the same key overwrites the earlier text; the file's own bytes stay
    // untouched until bytes() builds the result.
    s.keys[at->second].written = storedForm(withoutLineBreaks(value));
}

std::string IniDocument::lineEnding() const
{
    for (size_t i = m_begin; i < m_end; ++i) {
        if (m_bytes[i] == '\n')
            return "\n";
        if (m_bytes[i] == '\r')
            return i + 1 < m_end && m_bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\n";
}

std::string IniDocument::bytes() const
{
    // Offsets refer to m_bytes, not to the growing output, so edits don't shift one another.
    struct Edit {
        size_t at, until; // the bytes [at, until) give way to text
        std::string text;
    };
    const std::string eol = lineEnding();
    std::vector<Edit> edits;
    for (const auto& [name, s] : m_sections) {
        if (!s.inFile)
            continue;
        std::string added;
        for (const Key& k : s.keys) {
            if (!k.written)
                continue;
            if (k.added)
                added += k.name + "=" + *k.written + eol;
            else
                edits.push_back({k.lineBegin, k.textEnd,
                                 m_bytes.substr(k.nameBegin, k.nameEnd - k.nameBegin) + "=" + *k.written});
        }
        if (!added.empty())
            edits.push_back({s.insertAt, s.insertAt, (s.needsEol ? eol : std::string()) + added});
    }
    // Key lines are never empty, so keys added before a line sort ahead of its replacement.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at < b.at : a.until < b.until;
    });

    std::string out;
    out.reserve(m_bytes.size() + 4096);
    // Starting at 0 rather than m_begin carries the byte order mark over.
    size_t pos = 0;
    for (const Edit& e : edits) {
        out.append(m_bytes, pos, e.at - pos);
        out += e.text;
        pos = e.until;
    }
    out.append(m_bytes, pos, m_end - pos);

    for (const std::string& name : m_addedSections) {
        const Section& s = m_sections.at(name);
        // A file that is empty or holds just a byte order mark gets its first section without a
        // blank line above. Otherwise "a=1" first gets its missing line ending, then a blank line,
        // then the header.
        if (out.size() > m_begin) {
            if (!isLineBreak(out.back()))
                out += eol;
            if (!lastLineBlank(out, m_begin))
                out += eol;
        }
        out += "[" + s.header + "]" + eol;
        for (const Key& k : s.keys)
            out += k.name + "=" + *k.written + eol;
    }
    // The ^Z tail goes back last, behind the added sections, so that they stay ahead of the
    // end-of-file mark.
    out.append(m_bytes, m_end, std::string::npos);
    return out;
}
