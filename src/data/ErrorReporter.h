// Where the stored-data code sends the errors a player must see; the windows show them
// in the standard error box, tests record them.
#pragma once

#include "platform/ini/Message.h"

class TErrorReporter {
public:
    virtual ~TErrorReporter() = default;
    // The windows turn the code into the player's language.
    virtual void ShowError(const TMessage& message) = 0;
    // An error that ends the program once it has been shown.
    virtual void ShowFatalError(const TMessage& message) { ShowError(message); }
};
