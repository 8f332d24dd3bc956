// The question before a running game is given up.
#include "ui/GiveUpQuestion.h"

TGiveUpDlg::TGiveUpDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(68, 20, 149, 26, CentredBroken, QStringLiteral("Willst Du das Spiel wirklich aufgeben?"));
    setOkButton(40, QStringLiteral("Ja"), QStringLiteral("glyph_bomb"));
    addCancelButton(136, QStringLiteral("Nein"));
}
