// The borderless title window shown once at start.
#include "ui/Splash.h"

#include "art/Art.h"

#include <QKeyEvent>

TSplash::TSplash(QWidget* parent) : TModalDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setClientSize(200, 150);

    Image1 = new TImage(this);
    Image1->setGeometry(0, 0, 200, 150);
    Image1->setPicture(artPicture(QStringLiteral("splash")));
    // The picture covers the whole window, so its click is the window's click.
    Image1->onClick = [this] { Click(); };

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TSplash::Click);
    Timer1->start();
}

void TSplash::Click()
{
    // Later ticks reach the hidden window; closing it again must not disturb a modal
    // loop of another window or emit a second result.
    if (isVisible())
        close();
}


void TSplash::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        Click();
        return;
    default:
        TModalDialog::keyPressEvent(e);
    }
}
