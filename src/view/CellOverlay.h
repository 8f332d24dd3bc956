// Frames drawn over the board area without touching its pictures: the keyboard's cell cursor,
// and any other 40 x 40 square (a cell or a palette icon) that wants to stand out.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include <map>

// Dashes of two colours round the frame, four pixels each; one colour twice gives a solid frame.
struct TFrameStyle {
    QColor first;
    QColor second;
    int thickness = 2;

    // Yellow and black: visible on the black and the silver background and on every sprite.
    static TFrameStyle cursor() { return {QColor(255, 255, 0), QColor(0, 0, 0)}; }
    // White and red, a ring wider than the cursor's: the hint's move, over the cursor too.
    static TFrameStyle hint() { return {QColor(255, 255, 255), QColor(255, 0, 0), 3}; }
    // The hint's move after its blink: the cursor's thin dashes in the hint's colours.
    static TFrameStyle hintSteady() { return {hint().first, hint().second, cursor().thickness}; }
};

// A transparent layer laid exactly over another widget; presses go through to what lies below.
// Each slot holds at most one frame, drawn just inside its square. With no frame it paints
// nothing, so what lies below shows pixel for pixel.
class TCellOverlay : public QWidget {
public:
    explicit TCellOverlay(QWidget* over);

    // Frames square in slot, replacing the slot's frame; only the squares concerned repaint.
    void setFrame(int slot, const QRect& square, const TFrameStyle& style = TFrameStyle::cursor());
    void clearFrame(int slot);
    // The square framed in slot; null when the slot is empty.
    QRect frame(int slot) const;

    // The colour of frame pixel (x, y) of a square at its origin, or an invalid colour for a
    // pixel the frame leaves free. Frames are drawn from this.
    static QColor framePixel(const QSize& square, const TFrameStyle& style, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Frame {
        QRect square;
        TFrameStyle style;
    };
    std::map<int, Frame> m_frames;
};
