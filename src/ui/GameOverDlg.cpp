// The notice of a lost game.
#include "ui/GameOverDlg.h"

#include <QCoreApplication>

// Sets up a TNoticeDlg with a one-line text and an OK button; no cancel button is added here.
TGameOverDlg::TGameOverDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(84, 28, 135, 13, OneLineLeft, QCoreApplication::translate("TGameOverDlg", "Das Spiel ist leider aus!"));
    setOkButton(92, QCoreApplication::translate("TGameOverDlg", "OK"), QStringLiteral("glyph_sad"));
}
