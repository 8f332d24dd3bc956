// The notice of a write that waits for another copy of the game to finish its own.
#pragma once

#include "platform/ini/IniFile.h"

#include <QWidget>

class QLabel;

// A small window beside the main window, "Warte auf eine andere Kopie von Morbix …", shown
// once the settings lock has been waited for a second. While the wait goes on the windows
// keep drawing and answering the window manager, and the player's input waits for the write,
// so that no press starts another one inside it; a signal's ending, which writes the same,
// waits for the lock in its turn.
class TLockWaitNotice : public QWidget, public TLockWaiter {
    Q_OBJECT
public:
    explicit TLockWaitNotice(QWidget* parent);

    bool Waiting(std::chrono::milliseconds waited) override;
    void Done() override;

private:
    QLabel* m_text = nullptr;
};
