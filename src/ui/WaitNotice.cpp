// The notice of a write waiting for the settings lock.
#include "ui/WaitNotice.h"

#include "platform/Fonts.h"
#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

// Keeps the program responsive while a settings write waits for its lock, and lets the player
// abandon that write. Unless the display is lost, each Waiting call handles pending events once;
// from one second on it also shows the notice and filters the whole application's input. The
// button merely sets m_givenUp, which Waiting reports by returning false. Done ends the wait and
// resets this state for the next one.
constexpr std::chrono::milliseconds QuietWait{1000};

// Close counts as input here so that the filter can swallow it too; paints, timers and other types
// fall to default and pass.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

TLockWaitNotice::TLockWaitNotice(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("LockWaitNotice"));
    setWindowTitle(QStringLiteral("Morbix"));
    setFixedSize(300, 90);
    setFont(dialogFont(11));
    m_text = new QLabel(QCoreApplication::translate("TLockWaitNotice", "Warte auf eine andere Kopie von Morbix …"), this);
    m_text->setGeometry(10, 8, 280, 40);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    GiveUpBtn = new QPushButton(QCoreApplication::translate("TLockWaitNotice", "Nicht speichern"), this);
    GiveUpBtn->setObjectName(QStringLiteral("GiveUpBtn"));
    GiveUpBtn->setGeometry(90, 54, 120, 27);
    connect(GiveUpBtn, &QPushButton::clicked, this, [this] { m_givenUp = true; });
}

bool TLockWaitNotice::Waiting(std::chrono::milliseconds waited)
{
    // The ending of a lost display waits without windows: their loop would end the program.
    if (TQuitSignals::DisplayLost())
        return true;
    // The visibility test limits this setup to one run per wait: 999 ms shows nothing, 1000 ms
    // opens the notice, and later calls skip the block.
    if (waited >= QuietWait && !isVisible()) {
        if (parentWidget())
            move(parentWidget()->geometry().center() - rect().center());
        QCoreApplication::instance()->installEventFilter(this);
        show();
        raise();
        activateWindow();
    }
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    return !m_givenUp;
}

void TLockWaitNotice::Done()
{
    // Also correct after a wait too short to show the notice, since removing a filter that was not
    // installed does nothing.
    QCoreApplication::instance()->removeEventFilter(this);
    hide();
    // Left set, the flag would make the next wait give up on its first call.
    m_givenUp = false;
}

bool TLockWaitNotice::eventFilter(QObject* watched, QEvent* e)
{
    // Only the notice takes the player's input while it is up; its own close box does nothing.
    if (isInput(e->type())) {
        // The window system's events reach the window first, then its widgets.
        auto* widget = qobject_cast<QWidget*>(watched);
        // A press on a main-window button is swallowed, as that widget is neither the notice nor
        // inside it. Objects that are not widgets pass only if they are the notice's own window
        // handle.
        const bool ours = e->type() != QEvent::Close
                          && (widget ? widget == this || isAncestorOf(widget) : watched == windowHandle());
        if (!ours)
            return true;
    }
    return QWidget::eventFilter(watched, e);
}
