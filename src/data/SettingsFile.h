// The settings file kestrum.ini: typed reads with defaults and writes, over IniFile.
// Values are Windows-1252 byte strings. A failed write throws EIniWriteError, whose message
// is "Kann nicht nach <path> schreiben"; the rest of that group of writes is then skipped.
#pragma once

#include "platform/ini/IniFile.h"

#include <cstdint>
#include <string>

// The one section every key lives in.
inline constexpr const char* SettingsSection = "Morbix V2.0";

class TSettingsFile {
public:
    // Holds only the path: creating it touches no file.
    explicit TSettingsFile(std::string path);

    const std::string& Path() const;

    // The default comes back only when the key is missing; present and empty gives "".
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // "0x" in any case becomes "$"; strict conversion; the default when it fails.
    int32_t ReadInteger(const std::string& section, const std::string& key,
                        int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    IniFile m_ini;
};
