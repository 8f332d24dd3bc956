// The borderless title window shown once at start.
#pragma once

#include "platform/Image.h"
#include "platform/ModalDialog.h"
#include "ui/NoticeDlg.h"

#include <QTimer>

// Closes on a left-button click on its picture or on a tick of Timer1, which runs from
// creation on and is never stopped; a tick while the window is hidden does nothing. From the
// keyboard, Enter, Space and Esc close it as the click does.
class TSplash : public TModalDialog {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

    void Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
