// The label: a text in a fixed box, broken into lines the way the old label did.
#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

// A text in a fixed box: left, centred or right, optionally broken at spaces to fit the
// width the way the old label did, clipped to the box, transparent unless given a colour.
class TLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // The caption is also what a screen reader reads: the label's name (unless it is given
    // one of its own) and its text.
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
