// Glyph buttons with captions and the flat toolbar buttons.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include "platform/ModalResult.h"

#include <functional>

// Turns a glyph picture into a pixmap whose lower-left colour is transparent; a second
// frame (numGlyphs 2) or, without one, an embossed grey copy serves as the disabled look.
struct TGlyph {
    QPixmap normal;
    QPixmap disabled;
    bool isNull() const { return normal.isNull(); }
    static TGlyph fromPicture(const QImage& picture, int numGlyphs = 1);
    QSize size() const { return normal.size() / normal.devicePixelRatio(); }
};

// A push button with a glyph and a caption, a modal result and the standard OK/Cancel kinds.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    enum Kind { bkCustom, bkOK, bkCancel };
    explicit TBitBtn(QWidget* parent = nullptr, Kind kind = bkCustom);

    void setGlyph(const QImage& picture, int numGlyphs = 1);
    QSize glyphSize() const { return m_glyph.size(); }
    // Margin: pixels from the left edge to the glyph; -1 centres glyph and caption together.
    void setMargin(int margin) { m_margin = margin; update(); }
    // Spacing: pixels between glyph and caption; -1 centres the caption in the space left.
    void setSpacing(int spacing) { m_spacing = spacing; update(); }
    void setModalResult(int result) { m_modalResult = result; }
    int modalResult() const { return m_modalResult; }
    // Esc presses the cancel button of a dialog: the one of kind bkCancel.
    bool isCancel() const { return m_cancel; }

    // Runs on a click before the modal result closes the dialog.
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void clickedHandler();

    TGlyph m_glyph;
    int m_margin = -1;
    int m_spacing = 4;
    int m_modalResult = mrNone;
    bool m_cancel = false;
};

// A flat toolbar button with a glyph and a hint; it never takes the focus.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    void setGlyph(const QImage& picture, int numGlyphs = 1);
    void setMargin(int margin) { m_margin = margin; update(); }
    void setHint(const QString& hint) { setToolTip(hint); }

    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TGlyph m_glyph;
    int m_margin = -1;
};
