// The standard error box: a modal message with one OK button, for the errors a player meets.
#pragma once

#include "data/ErrorReporter.h"
#include "data/SettingsFile.h"

class QString;
class QWidget;

void ShowErrorBox(QWidget* parent, const QString& message);

// Answers the stored-data code's errors with the standard error box.
class TErrorBoxReporter final : public TErrorReporter {
public:
    explicit TErrorBoxReporter(QWidget* parent = nullptr) : m_parent(parent) {}
    // The window the boxes open over, once there is one.
    void setParent(QWidget* parent) { m_parent = parent; }
    void ShowError(const TMessage& message) override;
    // Also said on stderr, where a terminal or a launcher's log keeps it.
    void ShowFatalError(const TMessage& message) override;

private:
    QWidget* m_parent;
};

// A failed write's message (CannotWrite) when the save failed. A file
// that could not be read was reported at the start, and leaving it alone needs no word.
void ReportSaveResult(TErrorReporter& reporter, const TSettingsSaveResult& result);

// The same for an ending without the window (a signal, the session manager): the message goes
// to stderr, where the terminal or the session's log keeps it. The program's status: 1 when
// the write failed, else 0.
int ReportSaveResultOnStderr(const TSettingsSaveResult& result);
