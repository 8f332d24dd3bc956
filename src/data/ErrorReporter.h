// Where the stored-data code sends the errors a player must see; the windows show them
// in the standard error box, tests record them.
#pragma once

#include <string>

class TErrorReporter {
public:
    virtual ~TErrorReporter() = default;
    // The message is UTF-8, ready to show.
    virtual void ShowError(const std::string& message) = 0;
    // An error that ends the program once it has been shown.
    virtual void ShowFatalError(const std::string& message) { ShowError(message); }
};
