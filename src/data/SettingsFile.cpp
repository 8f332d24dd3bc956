// The settings file's typed reads over one parse, and its groups of writes.
#include "data/SettingsFile.h"

#include "platform/ini/Conversions.h"

namespace {

// Reads typed settings from a parsed document and writes groups of them back while sparing values
// that another copy of the program changed meanwhile. The first reader built from a TSettingsFile
// leaves its parse there as the baseline. A transaction collects writes, and Commit compares each
// one with what this copy last saw, its own last write or else that baseline, and with what the
// file holds at that moment. A key with neither is written without this check, so a reader has to
// come before the first commit.
std::string seenKey(const std::string& section, const std::string& key)
{
    std::string name = section + '\n' + key;
    for (char& ch : name)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return name;
}

} // namespace

TSettingsFile::TSettingsFile(std::string path)
    : m_ini(std::move(path))
{
}

const std::string& TSettingsFile::Path() const
{
    return m_ini.path();
}

// The outer optional is empty when nothing is known about the key yet; an empty inner one means
// the first parse did not contain it.
std::optional<std::optional<std::string>> TSettingsFile::Seen(const std::string& section,
                                                              const std::string& key) const
{
    const auto written = m_written.find(seenKey(section, key));
    if (written != m_written.end())
        return std::optional<std::string>(written->second);
    if (!m_firstRead)
        return std::nullopt;
    return m_firstRead->value(section, key);
}

void TSettingsFile::NoteWritten(const std::string& section, const std::string& key, const std::string& value)
{
    m_written[seenKey(section, key)] = value;
}

TSettingsReader::TSettingsReader(const TSettingsFile& file)
{
    IniReadResult read = file.Ini().readChecked();
    m_document = std::make_shared<const IniDocument>(std::move(read.document));
    m_problem = std::move(read.problem);
    // Later readers parse the file afresh but leave the baseline alone, so a change made by
    // another copy since the first read still shows as a difference in Commit.
    if (!file.m_firstRead)
        file.m_firstRead = m_document;
    if (m_problem && !file.m_unreadable)
        file.m_unreadable = m_problem;
}

// The shared pointer has no owner and merely points at the caller's document, which must outlive
// this reader and its copies.
TSettingsReader::TSettingsReader(const IniDocument& document)
    : m_document(std::shared_ptr<const IniDocument>(), &document)
{
}

std::string TSettingsReader::ReadString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const
{
    return m_document->value(section, key).value_or(defaultValue);
}

int32_t TSettingsReader::ReadInteger(const std::string& section, const std::string& key,
                                     int32_t defaultValue) const
{
    std::string text = ReadString(section, key, "");
    // Hex is handed to StrToInt with a $ prefix, so "0x1F" becomes "$1F"; a signed "-0x1F" is
    // passed on unchanged.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    int32_t value = 0;
    return StrToInt(text, value) ? value : defaultValue;
}

bool TSettingsReader::ReadBool(const std::string& section, const std::string& key,
                               bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TSettingsTransaction::TSettingsTransaction(TSettingsFile& file)
    : m_file(file)
{
}

void TSettingsTransaction::WriteString(const std::string& section, const std::string& key,
                                       const std::string& value)
{
    m_writes.emplace_back(section, key, value);
}

void TSettingsTransaction::WriteInteger(const std::string& section, const std::string& key,
                                        int32_t value)
{
    WriteString(section, key, IntToStr(value));
}

void TSettingsTransaction::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TSettingsTransaction::Commit()
{
    if (m_file.Unreadable())
        return;
    // Marks what was really set; it is noted only after update returns, so a write that throws
    // leaves the remembered values as they were.
    std::vector<bool> written(m_writes.size(), false);
    m_file.Ini().update([&](IniDocument& document) {
        for (size_t i = 0; i < m_writes.size(); ++i) {
            const auto& [section, key, value] = m_writes[i];
            // A key missing now was taken away by hand, not by another copy: this copy's value
            // goes back in, so that the file never holds a part of the close's keys.
            const auto seen = m_file.Seen(section, key);
            const std::optional<std::string> now = document.value(section, key);
            // Skips a value this copy did not change but another did: seen "3", writing "3", file
            // now "5" keeps the 5. Writing "4" there replaces the 5.
            if (seen && *seen == value && now && now != *seen)
                continue;
            document.setValue(section, key, value);
            written[i] = true;
        }
    });
    // A key left to another copy keeps what this copy saw, so that a later group leaves it too.
    for (size_t i = 0; i < m_writes.size(); ++i)
        if (written[i])
            m_file.NoteWritten(std::get<0>(m_writes[i]), std::get<1>(m_writes[i]), std::get<2>(m_writes[i]));
}
