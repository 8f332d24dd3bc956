// The standard error box.
#include "ui/ErrorBox.h"

#include <QMessageBox>

#include <cstdio>

void ShowErrorBox(QWidget* parent, const std::string& messageUtf8)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Morbix"), QString::fromStdString(messageUtf8),
                    QMessageBox::Ok, parent);
    box.exec();
}

void ReportSaveResult(TErrorReporter& reporter, const TSettingsSaveResult& result)
{
    if (result.status == TSettingsSaveResult::Status::WriteFailed)
        reporter.ShowError("Kann nicht nach " + result.path + " schreiben");
}

void TErrorBoxReporter::ShowFatalError(const std::string& message)
{
    std::fprintf(stderr, "morbix: %s\n", message.c_str());
    std::fflush(stderr);
    ShowError(message);
}
