// The picture control of the small windows.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A picture drawn unscaled at the control's top-left corner; a left-button click on it
// (press and release inside) runs onClick.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QImage m_picture;
    bool m_pressed = false;
};
