// The question before a running game is given up.
#include "ui/GiveUpDlg.h"

#include <QCoreApplication>

TGiveUpDlg::TGiveUpDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(68, 20, 149, 26, CentredBroken, QCoreApplication::translate("TGiveUpDlg", "Willst Du das Spiel wirklich aufgeben?"));
    setOkButton(40, QCoreApplication::translate("TGiveUpDlg", "Ja"), QStringLiteral("glyph_bomb"));
    addCancelButton(136, QCoreApplication::translate("TGiveUpDlg", "Nein"));
}
