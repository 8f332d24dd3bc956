// The notice of a hint that finds no line.
#include "ui/NoLineNotice.h"

// Starts with the text for a proven dead end; setProven and setRefused replace it in the same
// label, so one dialog can serve each outcome.
TNoLineDlg::TNoLineDlg(QWidget* parent, const QImage& icon) : TNoticeDlg(parent, icon)
{
    setOkButton(92, QStringLiteral("OK"), QStringLiteral("glyph_sad"));
    setProven(true);
}

void TNoLineDlg::setProven(bool proven)
{
    if (proven)
        setLabel(68, 28, 0, 0, OneLineLeft, QStringLiteral("Keine Lösung mehr möglich."));
    else
        setLabel(60, 20, 185, 26, CentredBroken, QStringLiteral("Auf die Schnelle keine Lösung gefunden."));
}

void TNoLineDlg::setRefused()
{
    // The fixed width of 185 lets this longer sentence wrap.
    setLabel(60, 20, 185, 26, CentredBroken, tr("Für einen Tipp reicht die Zeit nicht mehr."));
}
