// The common shape of the five small notices.
#include "ui/NoticeDlg.h"

#include "platform/Fonts.h"
#include "art/Art.h"
#include "ui/Version.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const int buttonWidth = 77;
const int buttonHeight = 27;
const int buttonTop = 68;
const int glyphMargin = 5;
} // namespace

TNoticeDlg::TNoticeDlg(QWidget* parent, const QImage& icon) : TModalDialog(parent)
{
    setClientSize(261, 103);

    Bevel1 = new TBevel(TBevel::bsFrame, TBevel::bsLowered, this);
    Bevel1->setGeometry(8, 8, 245, 49);

    Image1 = new TImage(this);
    Image1->setGeometry(16, 16, 32, 32);

    Label1 = new TLabel(this);
    Label1->setFont(dialogFont(11, true));

    OKBtn = new TBitBtn(this);
    OKBtn->setDefault(true);
    OKBtn->setModalResult(mrOk);
    OKBtn->setMargin(glyphMargin);
    OKBtn->setSpacing(-1);
    setFirstFocus(OKBtn);

    Create(icon);
}

void TNoticeDlg::Create(const QImage& icon)
{
    setWindowTitle(QLatin1String(ProgramTitle));
    // A copy of its own: the main window may change its icon without touching ours.
    Image1->setPicture(icon.copy());
}

QString TNoticeDlg::text() const
{
    return Label1->caption();
}

void TNoticeDlg::setLabel(int x, int y, int width, int height, LabelLayout layout, const QString& text)
{
    Label1->setCaption(text);
    Label1->move(x, y);
    if (layout == OneLineLeft) {
        Label1->setAlignment(Qt::AlignLeft);
        Label1->setWordWrap(false);
        Label1->autoSize();
    } else {
        Label1->setAlignment(Qt::AlignHCenter);
        Label1->setWordWrap(true);
        Label1->resize(width, height);
    }
}

void TNoticeDlg::setOkButton(int x, const QString& caption, const QString& glyphName)
{
    OKBtn->setGeometry(x, buttonTop, buttonWidth, buttonHeight);
    OKBtn->setText(caption);
    OKBtn->setGlyph(artPicture(glyphName));
}

void TNoticeDlg::addCancelButton(int x, const QString& caption)
{
    CancelBtn = new TBitBtn(this, TBitBtn::bkCancel);
    CancelBtn->setGeometry(x, buttonTop, buttonWidth, buttonHeight);
    CancelBtn->setText(caption);
    // The standard cancel glyph stands 2 pixels in, the caption centred in the rest.
    CancelBtn->setMargin(2);
    CancelBtn->setSpacing(-1);
    // Tab order: "Ja" first, then "Nein".
    setTabOrder(OKBtn, CancelBtn);
}
