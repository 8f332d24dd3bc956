// The error reporter of the tests: keeps every message a player would have been shown.
#pragma once

#include "data/ErrorReporter.h"

#include <string>
#include <vector>

class RecordingErrors final : public TErrorReporter {
public:
    void ShowError(const TMessage& message) override { messages.push_back(message); }
    std::vector<TMessage> messages;
};
