// Small widgets the windows are built from: labels, bevels, panels, glyph buttons, speed
// buttons and the modal dialog frame with its results. Only what the game's windows use.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The windows are laid out in pixels; Liberation Sans stands in for the old fonts.
// arialFont is metric-compatible with Arial. dialogFont stands for the old dialog font,
// which ran wider: half a pixel of letter spacing brings the widths close to it, so that
// texts break into lines where they used to in their fixed boxes.
QFont arialFont(int pixelHeight, bool bold = false);
QFont dialogFont(int pixelHeight, bool bold = false);

// Loads a picture of the resources (":/art/<name>.bmp") as it is; a null image if missing.
QImage artPicture(const QString& name);

// Modal results, as callers compare them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A text in a fixed box: left, centred or right, optionally broken at spaces to fit the
// width the way the old label did, clipped to the box, transparent unless given a colour.
class TLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    QString caption() const { return m_caption; }
    void setAlignment(Qt::Alignment horizontal);
    void setWordWrap(bool on);
    void setTextColor(const QColor& color);
    // A one-pixel ring of this colour round every letter, so that a transparent label
    // stays readable over a busy picture; none when invalid.
    void setHalo(const QColor& color);
    // Grows or shrinks the box to the text, one line, from its top-left corner.
    void autoSize();
    // The lines the caption falls into at the current width and font.
    QStringList lines() const;

    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_wordWrap = false;
    QColor m_color = Qt::black;
    QColor m_halo;
};

// A sunken or raised box or etched frame drawn around other controls.
class TBevel : public QWidget {
    Q_OBJECT
public:
    enum Shape { bsBox, bsFrame };
    enum Style { bsLowered, bsRaised };
    TBevel(Shape shape, Style style, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Shape m_shape;
    Style m_style;
};

// A panel with a raised one-pixel bevel, in the button face colour.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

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
    // Margin: pixels from the left edge to the glyph; -1 centres glyph and caption together.
    void setMargin(int margin) { m_margin = margin; update(); }
    // Spacing: pixels between glyph and caption; -1 centres the caption in the space left.
    void setSpacing(int spacing) { m_spacing = spacing; update(); }
    void setModalResult(int result) { m_modalResult = result; }
    int modalResult() const { return m_modalResult; }
    // Esc presses the cancel button of a dialog.
    void setCancel(bool on) { m_cancel = on; }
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

// The frame of every modal window: fixed client size, centred on the screen, results 1
// and 2, Esc pressing the cancel button (and doing nothing without one), closing by the
// system menu or Alt+F4 giving 2, and the focus kept from one showing to the next.
class TModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TModalDialog(QWidget* parent = nullptr);

    void setClientSize(int width, int height);
    // The control that has the focus at the first showing.
    void setFirstFocus(QWidget* widget) { m_firstFocus = widget; }
    // Shows the window modally and returns its modal result.
    int ShowModal();

    void done(int result) override;
    void reject() override { done(mrCancel); }

    // Runs each time the window is shown, before it is painted.
    std::function<void()> onActivate;

protected:
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    QWidget* m_firstFocus = nullptr;
    QWidget* m_lastFocus = nullptr;
    bool m_shownBefore = false;
};
