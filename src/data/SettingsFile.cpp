// The settings file's typed reads over one parse, and its groups of writes.
#include "data/SettingsFile.h"

#include "platform/ini/Conversions.h"

TSettingsFile::TSettingsFile(std::string path)
    : m_ini(std::move(path))
{
}

const std::string& TSettingsFile::Path() const
{
    return m_ini.path();
}

TSettingsReader::TSettingsReader(const TSettingsFile& file)
    : m_document(file.Ini().read())
{
}

std::string TSettingsReader::ReadString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const
{
    return m_document.value(section, key).value_or(defaultValue);
}

int32_t TSettingsReader::ReadInteger(const std::string& section, const std::string& key,
                                     int32_t defaultValue) const
{
    std::string text = ReadString(section, key, "");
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
    m_file.Ini().update([this](IniDocument& document) {
        for (const auto& [section, key, value] : m_writes)
            document.setValue(section, key, value);
    });
}
