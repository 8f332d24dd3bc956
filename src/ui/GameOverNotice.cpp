// The notice of a lost game.
#include "ui/GameOverNotice.h"

TGameOverDlg::TGameOverDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(84, 28, 135, 13, OneLineLeft, QStringLiteral("Das Spiel ist leider aus!"));
    setOkButton(92, QStringLiteral("OK"), QStringLiteral("glyph_sad"));
}
