// The three signals reach the event loop through a pipe: a signal handler may only write.
#include "platform/QuitSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
constexpr int QuitSignalList[] = {SIGTERM, SIGHUP, SIGINT};
TQuitSignals* running = nullptr;
QtMessageHandler previousHandler = nullptr;
bool displayLost = false;

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

} // namespace

TQuitSignals::TQuitSignals(Ending end, std::function<void()> checkpoint)
    : m_end(std::move(end)), m_checkpoint(std::move(checkpoint))
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { quit(); });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : QuitSignalList)
            sigaction(s, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The save request, with or without a shutdown to follow: what the close would write
        // is written, and the game plays on. A shutdown then ends the loop (below).
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (m_checkpoint)
                m_checkpoint();
        });
        app->installEventFilter(this);
    }
    // A display that goes away ends the program from inside Qt, with exit(), once it has
    // said so: the ending runs when it says so, while the windows still stand.
    running = this;
    previousHandler = qInstallMessageHandler(onMessage);
}

TQuitSignals::~TQuitSignals()
{
    running = nullptr;
    qInstallMessageHandler(previousHandler);
    for (int s : QuitSignalList)
        std::signal(s, SIG_DFL);
    for (int& fd : signalPipe)
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
}

std::optional<int> TQuitSignals::end()
{
    if (!m_end)
        return std::nullopt;
    const Ending ending = std::move(m_end);
    m_end = nullptr;
    return ending();
}

void TQuitSignals::quit()
{
    // Read once: a wait inside the ending's write must not see the same signal again.
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // A second signal while the ending writes, or a signal while the window's own close
    // writes, leaves that write to finish.
    const std::optional<int> status = end();
    if (!status)
        return;
    // The settings are synced to the disk; the open windows and their loops are no longer
    // needed, and nothing after this point may write again.
    std::fflush(stderr);
    _exit(*status);
}

bool TQuitSignals::eventFilter(QObject* watched, QEvent* e)
{
    // The session manager's shutdown asks the application to quit, whatever window is open.
    if (watched == QCoreApplication::instance() && e->type() == QEvent::Quit && m_end) {
        if (const std::optional<int> status = end()) {
            std::fflush(stderr);
            _exit(*status);
        }
    }
    return QObject::eventFilter(watched, e);
}

bool TQuitSignals::DisplayLost()
{
    return displayLost;
}

int TQuitSignals::Finish(int loopStatus)
{
    return end().value_or(loopStatus);
}

void TQuitSignals::onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (running && message.startsWith(QLatin1String("The X11 connection broke"))) {
        displayLost = true;
        TQuitSignals* self = running;
        running = nullptr;
        // Said on stderr when it fails; the program ends as failed either way, as Qt ends it.
        self->end();
        std::fflush(stderr);
        _exit(1);
    }
}
