// The question before the program is quit.
#include "ui/EndGameDlg.h"

#include <QCoreApplication>

// Sets up a TNoticeDlg with a question and two buttons: Ja at 40 is the OK button, Nein at 136 the
// cancel button.
TEndGameDlg::TEndGameDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(92, 20, 125, 29, CentredBroken, QCoreApplication::translate("TEndGameDlg", "Willst Du das Spiel wirklich beenden?"));
    setOkButton(40, QCoreApplication::translate("TEndGameDlg", "Ja"), QStringLiteral("glyph_door"));
    addCancelButton(136, QCoreApplication::translate("TEndGameDlg", "Nein"));
}
