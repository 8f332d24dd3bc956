// The settings file's typed reads over one parse, and its groups of writes.
#include "data/SettingsFile.h"

#include "platform/ini/Conversions.h"

#include <utility>

namespace {

// Builds the map key for one pair of section and key. The line feed cannot occur inside an ini
// line, so "a" with "bc" and "ab" with "c" stay apart. Only ASCII letters are folded: "l1" and
// "L1" share one entry, while bytes above 127 stay as they are.
std::string heldKey(const std::string& section, const std::string& key)
{
    std::string name = section + '\n' + key;
    for (char& ch : name)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return name;
}

} // namespace

int32_t IntegerOf(const std::string& stored, int32_t defaultValue)
{
    // Only a prefix at the very start is rewritten: "0x1F" becomes "$1F", but "-0x1F" goes to the
    // conversion unchanged.
    std::string text = stored;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    int32_t value = 0;
    return StrToInt(text, value) ? value : defaultValue;
}

TSettingsFile::TSettingsFile(std::string path)
    : m_ini(std::move(path))
{
}

const std::string& TSettingsFile::Path() const
{
    return m_ini.path();
}

std::optional<std::string> TSettingsFile::Held(const std::string& section, const std::string& key) const
{
    const auto held = m_held.find(heldKey(section, key));
    if (held == m_held.end())
        return std::nullopt;
    return held->second;
}

void TSettingsFile::NoteHeld(const std::string& section, const std::string& key, const std::string& value)
{
    m_held[heldKey(section, key)] = value;
}

TSettingsReader::TSettingsReader(const TSettingsFile& file)
{
    IniReadResult read = file.Ini().readChecked();
    // Held by shared pointer to const, so copies of a reader look at the same parse.
    m_document = std::make_shared<const IniDocument>(std::move(read.document));
    m_problem = std::move(read.problem);
    // Only the first reader of a file gets m_start; for later ones it stays null and their
    // NoteStart does nothing, so a later load cannot overwrite the start's values. A first read
    // that failed counts as the first too.
    if (!file.m_read) {
        file.m_read = true;
        m_start = &file;
    }
    // The first reason stays for the run: a later read that succeeds does not clear it, and Commit
    // keeps refusing.
    if (m_problem && !file.m_unreadable)
        file.m_unreadable = m_problem;
}

TSettingsReader::TSettingsReader(TSettingsFile&& file) : TSettingsReader(std::as_const(file))
{
    // The temporary file is gone once the caller's full expression ends, so a kept pointer would
    // dangle in NoteStart.
    m_start = nullptr;
}

// The shared pointer owns nothing here and only points at the caller's document, which must
// outlive this reader and its copies.
TSettingsReader::TSettingsReader(const IniDocument& document)
    : m_document(std::shared_ptr<const IniDocument>(), &document)
{
}

void TSettingsReader::NoteStart(const std::string& section, const std::string& key, const std::string& value) const
{
    if (m_start)
        m_start->m_held[heldKey(section, key)] = value;
}

std::string TSettingsReader::ReadString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const
{
    return m_document->value(section, key).value_or(defaultValue);
}

int32_t TSettingsReader::ReadInteger(const std::string& section, const std::string& key,
                                     int32_t defaultValue) const
{
    // A missing key becomes an empty text, so missing and malformed values take the same path to
    // the default.
    return IntegerOf(ReadString(section, key, ""), defaultValue);
}

bool TSettingsReader::ReadBool(const std::string& section, const std::string& key,
                               bool defaultValue) const
{
    // Any integer other than 0 reads as true, so "2" is true as well.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TSettingsTransaction::TSettingsTransaction(TSettingsFile& file)
    : m_file(file)
{
}

void TSettingsTransaction::WriteString(const std::string& section, const std::string& key,
                                       const std::string& value, TReadsAs readsAs)
{
    m_writes.push_back({section, key, value, std::move(readsAs)});
}

void TSettingsTransaction::WriteInteger(const std::string& section, const std::string& key,
                                        int32_t value, int32_t readDefault)
{
    // The default is captured by value because the function runs later, in Commit. With a default
    // of 50, a stored "007" compares as "7" and a stored "abc" as "50".
    WriteString(section, key, IntToStr(value),
                [readDefault](const std::string& stored) { return IntToStr(IntegerOf(stored, readDefault)); });
}

void TSettingsTransaction::WriteBool(const std::string& section, const std::string& key, bool value,
                                     bool readDefault)
{
    WriteString(section, key, value ? "1" : "0", [readDefault](const std::string& stored) {
        return IntegerOf(stored, readDefault ? 1 : 0) != 0 ? "1" : "0";
    });
}

void TSettingsTransaction::Include(std::function<void(IniDocument&)> edit, std::function<void()> written)
{
    m_parts.push_back({std::move(edit), std::move(written)});
}

// Decides key by key inside the update, on the document it hands over, and changes the held values
// only after the update has returned. A failed write therefore leaves them as they were.
TSettingsSaveResult TSettingsTransaction::Commit()
{
    TSettingsSaveResult result;
    result.path = m_file.Path();
    if (m_file.Unreadable()) {
        result.status = TSettingsSaveResult::Status::NotWritten;
        return result;
    }
    // Filled inside the update and read after it, so that only keys really set are noted as held.
    std::vector<bool> written(m_writes.size(), false);
    try {
        m_file.Ini().update([&](IniDocument& document) {
            for (size_t i = 0; i < m_writes.size(); ++i) {
                const Write& w = m_writes[i];
                // A key missing now was taken away by hand, not by another copy: this copy's
                // value goes back in, so that the file never holds a part of the close's keys.
                const std::optional<std::string> held = m_file.Held(w.section, w.key);
                const std::optional<std::string> now = document.value(w.section, w.key);
                // With "5" held, writing "5" over a stored "7" leaves the 7, while writing "6"
                // replaces it. Over a stored "05", which reads as "5", the key is simply written
                // again. A key with nothing held is written whatever the file has.
                written[i] = !(held && *held == w.value && now && (w.readsAs ? w.readsAs(*now) : *now) != *held);
                if (written[i])
                    document.setValue(w.section, w.key, w.value);
            }
            // Parts do not go through the comparison above; each edit decides for itself what it
            // sets.
            for (const Part& part : m_parts)
                part.edit(document);
        });
    } catch (const EIniWriteError&) {
        // Returning here skips the parts' written callbacks, so their owners do not take the data
        // for stored. Other exceptions pass through to the caller.
        result.status = TSettingsSaveResult::Status::WriteFailed;
        return result;
    }
    // A key left to another copy keeps the value this copy held, so that a later group leaves
    // it too.
    for (size_t i = 0; i < m_writes.size(); ++i)
        if (written[i])
            m_file.NoteHeld(m_writes[i].section, m_writes[i].key, m_writes[i].value);
    for (const Part& part : m_parts)
        if (part.written)
            part.written();
    return result;
}
