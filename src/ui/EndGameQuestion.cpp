// The question before the program is quit.
#include "ui/EndGameQuestion.h"

TEndGameDlg::TEndGameDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(92, 20, 125, 29, CentredBroken, QStringLiteral("Willst Du das Spiel wirklich beenden?"));
    setOkButton(40, QStringLiteral("Ja"), QStringLiteral("glyph_door"));
    addCancelButton(136, QStringLiteral("Nein"));
}
