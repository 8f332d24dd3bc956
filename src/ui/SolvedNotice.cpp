// The notice of a solved board.
#include "ui/SolvedNotice.h"

TDoneDlg::TDoneDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(88, 24, 122, 17, CentredBroken, QStringLiteral("Hurra, geschafft!"));
    setOkButton(92, QStringLiteral("OK"), QStringLiteral("glyph_smile"));
    OKBtn->setMargin(-1); // glyph and caption centred together
    OKBtn->setSpacing(4);
}
