// An INI file read and written the way the Windows private-profile functions treat one.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// A settings write that failed; the previous file is left as it was.
class EIniWriteError : public std::runtime_error {
public:
    explicit EIniWriteError(const std::string& path);
};

// Names match case-insensitively (ASCII), blanks around names and values are trimmed, one
// pair of matching quotes around a value is dropped, lines starting with ';' are comments,
// the first matching section and key win, and a value reads at most 255 characters.
// Nothing is cached: every call goes to the file.
class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& path() const;

    // Empty when the file, the section or the key is missing, or the file can't be read.
    std::optional<std::string> readValue(const std::string& section, const std::string& key) const;

    // Replaces the value in place, or adds the key at the end of its section, or the section
    // at the end of the file; every other line stays as it was. The file is replaced
    // atomically, and its folder is created (0700) when missing. Line breaks and NUL bytes
    // in the names or the value become blanks, so a value can never add lines of its own.
    // Throws EIniWriteError.
    void writeValue(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string m_path;
};
