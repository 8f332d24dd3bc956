// The three signals reach the event loop through a pipe: a signal handler may only write.
#include "platform/QuitSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
constexpr int QuitSignalList[] = {SIGTERM, SIGHUP, SIGINT};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

} // namespace

TQuitSignals::TQuitSignals(std::function<void()> save)
    : m_save(std::move(save))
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
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { quit(); });
}

TQuitSignals::~TQuitSignals()
{
    for (int s : QuitSignalList)
        std::signal(s, SIG_DFL);
    for (int& fd : signalPipe)
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
}

void TQuitSignals::quit()
{
    if (m_save) {
        const std::function<void()> save = std::move(m_save);
        m_save = nullptr;
        save();
    }
    // The settings are synced to the disk; the open windows and their loops are no longer
    // needed, and nothing after this point may write again.
    _exit(0);
}
