// The standard error box.
#include "ui/ErrorBox.h"

#include "ui/Messages.h"

#include <QMessageBox>

#include <cstdio>

// Turns coded messages into text and shows them in a modal box or writes them to stderr; of the
// save results, only WriteFailed is reported.
void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Morbix"), message,
                    QMessageBox::Ok, parent);
    // exec() returns only once the box is closed, so callers wait here.
    box.exec();
}

void ReportSaveResult(TErrorReporter& reporter, const TSettingsSaveResult& result)
{
    if (result.status == TSettingsSaveResult::Status::WriteFailed)
        reporter.ShowError({TMessageCode::CannotWrite, result.path, 0});
}

int ReportSaveResultOnStderr(const TSettingsSaveResult& result)
{
    if (result.status != TSettingsSaveResult::Status::WriteFailed)
        return 0;
    std::fprintf(stderr, "morbix: %s\n",
                 MessageText({TMessageCode::CannotWrite, result.path, 0}).toUtf8().constData());
    std::fflush(stderr);
    return 1;
}

void TErrorBoxReporter::ShowError(const TMessage& message)
{
    ShowErrorBox(m_parent, MessageText(message));
}

void TErrorBoxReporter::ShowFatalError(const TMessage& message)
{
    // Written and flushed before the box opens, because ShowError blocks until the player closes
    // it.
    std::fprintf(stderr, "morbix: %s\n", MessageText(message).toUtf8().constData());
    std::fflush(stderr);
    ShowError(message);
}
