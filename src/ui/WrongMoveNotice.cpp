// The wrong-move notice.
#include "ui/WrongMoveNotice.h"

TFaultDlg::TFaultDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    // The spaces are part of the text: they push the two halves onto two centred lines.
    setLabel(92, 20, 125, 25, CentredBroken, QStringLiteral("   Falscher Zug !      25 Strafsekunden. "));
    setOkButton(92, QStringLiteral("OK"), QStringLiteral("glyph_sad"));
}
