// The ends of a run the player did not choose in the window: a logout or kill (SIGTERM), a
// closed terminal (SIGHUP), Ctrl+C (SIGINT), the session manager's shutdown, a display that
// goes away. Each runs the given ending on the main thread, which writes what the close writes,
// and the program ends with the status it gives. The session manager's save request alone (a
// checkpoint) runs the checkpoint, and the game plays on.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <optional>

class QSocketNotifier;

class TQuitSignals : public QObject {
public:
    // The ending's status (0, or 1 when its writes failed), or none when the window has
    // closed already and the run ends on its own. Made after the application object; the
    // ending runs at most once.
    using Ending = std::function<std::optional<int>()>;
    TQuitSignals(Ending end, std::function<void()> checkpoint);
    ~TQuitSignals() override;

    // After the event loop: a loop ended by anything but the window's close (the session
    // manager's quit, say) ends as a signal does. The program's status.
    int Finish(int loopStatus);
    // Whether the display has gone away: nothing may wait on the windows any more.
    static bool DisplayLost();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Runs the ending once: its status, or none when it ran before or the window had closed.
    std::optional<int> end();
    void quit();
    static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    Ending m_end;
    std::function<void()> m_checkpoint;
    QSocketNotifier* m_notifier = nullptr;
};
