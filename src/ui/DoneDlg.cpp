// The notice of a solved board.
#include "ui/DoneDlg.h"

#include <QCoreApplication>

TDoneDlg::TDoneDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setLabel(88, 24, 122, 17, CentredBroken, QCoreApplication::translate("TDoneDlg", "Hurra, geschafft!"));
    setOkButton(92, QCoreApplication::translate("TDoneDlg", "OK"), QStringLiteral("glyph_smile"));
    OKBtn->setMargin(-1); // glyph and caption centred together
    OKBtn->setSpacing(4);
}
