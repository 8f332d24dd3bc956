// A message for the player as a code with its arguments: the layers below the windows know
// what went wrong, the windows say it in the player's language (ui/Messages).
#pragma once

#include <ostream>
#include <string>

enum class TMessageCode {
    CannotRead,       // the file Text exists but can't be read; Error is the errno
    CannotWrite,      // the file Text could not be written
    LevelFileMissing, // morbix.dat is missing: the program ends
    NotAnInteger,     // a stored score, Text (UTF-8), is no integer
};

struct TMessage {
    TMessageCode Code = TMessageCode::CannotRead;
    std::string Text; // the path or the text the message names, UTF-8
    int Error = 0;

    bool operator==(const TMessage&) const = default;
};

// For the tests' failure output.
inline std::ostream& operator<<(std::ostream& out, const TMessage& m)
{
    return out << "TMessage{" << int(m.Code) << ", \"" << m.Text << "\", " << m.Error << "}";
}
