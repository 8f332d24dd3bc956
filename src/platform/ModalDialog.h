// The frame of every modal window and the results it returns.
#pragma once

#include "platform/ModalResult.h"

#include <QDialog>

#include <functional>

class QScreen;

// The frame of every modal window: fixed client size, centred on the screen that holds the
// main window, results 1 and 2, Esc pressing the cancel button (or the only button of a
// window without one), closing by the system menu or Alt+F4 giving 2, and the focus kept
// from one showing to the next.
class TModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TModalDialog(QWidget* parent = nullptr);

    void setClientSize(int width, int height);
    // The control that has the focus at the first showing.
    void setFirstFocus(QWidget* widget) { m_firstFocus = widget; }
    // The control that has the focus at every showing, wherever it was at the last close.
    void setFocusAtEachShowing(QWidget* widget)
    {
        m_firstFocus = widget;
        m_sameFocus = true;
    }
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
    const QScreen* hostScreen() const;

    QWidget* m_firstFocus = nullptr;
    QWidget* m_lastFocus = nullptr;
    bool m_shownBefore = false;
    bool m_sameFocus = false;
};
