// The ends of a run the player did not choose in the window: a logout or kill (SIGTERM), a
// closed terminal (SIGHUP), Ctrl+C (SIGINT), the session manager asking to save. Each runs
// the given save on the main thread, from the event loop, and ends the program with status 0.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class TQuitSignals : public QObject {
public:
    // Made after the application object; save runs at most once.
    explicit TQuitSignals(std::function<void()> save);
    ~TQuitSignals() override;

private:
    void quit();

    std::function<void()> m_save;
    QSocketNotifier* m_notifier = nullptr;
};
