// The common shape of the five small notices.
#pragma once

#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ModalDialog.h"

#include <QImage>

// A modal notice of 261 x 103 with the program icon, an etched frame, one bold text and
// "OK" (plus "Nein" for the two questions). The concrete notices set the text and buttons.
class TNoticeDlg : public TModalDialog {
    Q_OBJECT
public:
    TBevel* Bevel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr; // only in the two questions

    // What the notice says.
    QString text() const;

protected:
    TNoticeDlg(QWidget* parent, const QImage& icon);

    // Places Label1 and fills it: centred and broken to width in the given box, or
    // left-aligned on one line in a box sized to its text (width and height unused).
    enum LabelLayout { CentredBroken, OneLineLeft };
    void setLabel(int x, int y, int width, int height, LabelLayout layout, const QString& text);
    // The OK (or "Ja") button with its caption and glyph.
    void setOkButton(int x, const QString& caption, const QString& glyphName);
    // Adds "Nein" at x, the cancel button answering 2.
    void addCancelButton(int x, const QString& caption);

private:
    void Create(const QImage& icon);
};
