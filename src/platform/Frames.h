// The grey look of the old desktop: its colours and raised or sunken edges, the bevel
// and the panel.
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

inline const QColor clBtnFace(192, 192, 192);
inline const QColor clBtnShadow(128, 128, 128);
inline const QColor clBtnHighlight(255, 255, 255);

// Draws a one-pixel raised (or sunken) edge just inside r.
void drawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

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
