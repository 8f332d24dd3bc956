// The standard error box: a modal message with one OK button, for the errors a player meets.
#pragma once

#include "data/ErrorReporter.h"

class QWidget;

void ShowErrorBox(QWidget* parent, const std::string& messageUtf8);

// Answers the stored-data code's errors with the standard error box.
class TErrorBoxReporter final : public TErrorReporter {
public:
    explicit TErrorBoxReporter(QWidget* parent = nullptr) : m_parent(parent) {}
    void ShowError(const std::string& message) override { ShowErrorBox(m_parent, message); }

private:
    QWidget* m_parent;
};
