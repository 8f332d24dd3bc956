// The notice of a write that waits for another copy of the game to finish its own.
#pragma once

#include "data/SettingsFile.h"

#include <QWidget>

class QLabel;
class QPushButton;

// A small window beside the main window, "Warte auf eine andere Kopie von Morbix …", shown
// once the settings lock has been waited for a second, with "Nicht speichern" to give the
// write up: it then writes nothing, and the write's failure is told as any other. While the
// wait goes on the windows keep drawing and answering the window manager; the player's input
// reaches the notice alone, so that no press starts another write inside this one, and a
// signal's ending, which writes the same, waits for the lock in its turn.
class TLockWaitNotice : public QWidget, public TSettingsLockWaiter {
    Q_OBJECT
public:
    explicit TLockWaitNotice(QWidget* parent);

    bool Waiting(std::chrono::milliseconds waited) override;
    void Done() override;

    QPushButton* GiveUpBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* m_text = nullptr;
    bool m_givenUp = false;
};
