// A message for the player as a code with its arguments: the layers below the windows know
// what went wrong, the windows say it in the player's language (ui/Messages).
#pragma once

#include <ostream>
#include <string>

enum class TMessageCode {
    CannotRead,       // the file (text) exists but can't be read; error is the errno
    CannotWrite,      // the file (text) could not be written
    LevelFileMissing, // morbix.dat is missing: the program ends
    NotAnInteger,     // a stored score (text, UTF-8) is no integer
};

struct TMessage {
    TMessageCode code = TMessageCode::CannotRead;
    std::string text; // the path or the text the message names, UTF-8
    int error = 0;

    bool operator==(const TMessage&) const = default;
};

// For the tests' failure output.
inline std::ostream& operator<<(std::ostream& out, const TMessage& m)
{
    return out << "TMessage{" << int(m.code) << ", \"" << m.text << "\", " << m.error << "}";
}
