// The standard error box.
#include "ui/ErrorBox.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* parent, const std::string& messageUtf8)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Morbix"), QString::fromStdString(messageUtf8),
                    QMessageBox::Ok, parent);
    box.exec();
}
