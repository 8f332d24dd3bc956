// The settings file's typed reads and writes over IniFile.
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

std::string TSettingsFile::ReadString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const
{
    return m_ini.readValue(section, key).value_or(defaultValue);
}

int32_t TSettingsFile::ReadInteger(const std::string& section, const std::string& key,
                                   int32_t defaultValue) const
{
    std::string text = ReadString(section, key, "");
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    int32_t value = 0;
    return StrToInt(text, value) ? value : defaultValue;
}

bool TSettingsFile::ReadBool(const std::string& section, const std::string& key,
                             bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TSettingsFile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value)
{
    m_ini.writeValue(section, key, value);
}

void TSettingsFile::WriteInteger(const std::string& section, const std::string& key,
                                 int32_t value)
{
    WriteString(section, key, IntToStr(value));
}

void TSettingsFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}
