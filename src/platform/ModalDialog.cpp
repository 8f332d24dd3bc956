// Modal showing, results, Esc and the focus kept between showings.
#include "platform/ModalDialog.h"

#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/Frames.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <vector>

TModalDialog::TModalDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(dialogFont(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clBtnFace);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void TModalDialog::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

int TModalDialog::ShowModal()
{
    if (const QScreen* screen = hostScreen()) {
        // Centre the whole window, frame included. Before its first showing the frame is
        // not known yet; the main window's frame stands in for it.
        QSize frame = frameGeometry().size() - size();
        if (windowFlags() & Qt::FramelessWindowHint) {
            frame = QSize(0, 0);
        } else if (!isVisible() && parentWidget() && parentWidget()->window()->isVisible()) {
            const QWidget* main = parentWidget()->window();
            frame = main->frameGeometry().size() - main->size();
        }
        const QRect area = screen->availableGeometry();
        const QSize outer = size() + frame;
        // A window larger than the area keeps its title bar within it.
        move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
             area.top() + std::max(0, (area.height() - outer.height()) / 2));
    }
    setResult(mrNone);
    return exec();
}

const QScreen* TModalDialog::hostScreen() const
{
    // The screen that holds the main window (the middle of its frame), else the primary one.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (main && main->isVisible())
        if (const QScreen* screen = QGuiApplication::screenAt(main->frameGeometry().center()))
            return screen;
    return QGuiApplication::primaryScreen();
}

void TModalDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (onActivate)
        onActivate();
    QWidget* focus = m_shownBefore && !m_sameFocus ? m_lastFocus : m_firstFocus;
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    m_shownBefore = true;
}

void TModalDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc presses the cancel button; a window with one button only presses that one.
        std::vector<TBitBtn*> live;
        for (TBitBtn* button : findChildren<TBitBtn*>()) {
            if (!button->isEnabled() || !button->isVisible())
                continue;
            if (button->isCancel()) {
                button->click();
                return;
            }
            live.push_back(button);
        }
        if (live.size() == 1)
            live.front()->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TModalDialog::closeEvent(QCloseEvent* e)
{
    // Closing by the system menu or Alt+F4 counts as cancel.
    e->accept();
    done(mrCancel);
}

void TModalDialog::done(int result)
{
    // The next showing puts the focus back where it was now.
    m_lastFocus = focusWidget();
    QDialog::done(result);
}
