// The wrong-move notice.
#include "ui/FaultDlg.h"

#include <QCoreApplication>

TFaultDlg::TFaultDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    // The spaces are part of the text: they push the two halves onto two centred lines.
    setLabel(92, 20, 125, 25, CentredBroken, QCoreApplication::translate("TFaultDlg", "   Falscher Zug !      25 Strafsekunden. "));
    setOkButton(92, QCoreApplication::translate("TFaultDlg", "OK"), QStringLiteral("glyph_sad"));
}
