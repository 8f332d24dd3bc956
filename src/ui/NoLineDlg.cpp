// The notice of a hint that finds no line.
#include "ui/NoLineDlg.h"

#include <QCoreApplication>

// Fits the common notice with an OK button and one of three texts. The base constructor has
// already made the controls, and the last setter called decides what is shown.
TNoLineDlg::TNoLineDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setOkButton(92, QCoreApplication::translate("TNoLineDlg", "OK"), QStringLiteral("glyph_sad"));
    setProven(true);
}

void TNoLineDlg::setProven(bool proven)
{
    // The one-line layout sizes the label to its text, hence the zero width and height.
    if (proven)
        setLabel(68, 28, 0, 0, OneLineLeft, QCoreApplication::translate("TNoLineDlg", "Keine Lösung mehr möglich."));
    else
        setLabel(60, 20, 185, 26, CentredBroken, QCoreApplication::translate("TNoLineDlg", "Auf die Schnelle keine Lösung gefunden."));
}

void TNoLineDlg::setRefused()
{
    setLabel(60, 20, 185, 26, CentredBroken,
             QCoreApplication::translate("TNoLineDlg", "Für einen Tipp reicht die Zeit nicht mehr."));
}
