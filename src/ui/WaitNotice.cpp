// The notice of a write waiting for the settings lock.
#include "ui/WaitNotice.h"

#include "platform/Fonts.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr std::chrono::milliseconds QuietWait{1000};

} // namespace

TLockWaitNotice::TLockWaitNotice(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("LockWaitNotice"));
    setWindowTitle(QStringLiteral("Morbix"));
    setFixedSize(300, 60);
    setFont(dialogFont(11));
    m_text = new QLabel(QCoreApplication::translate("TLockWaitNotice", "Warte auf eine andere Kopie von Morbix …"), this);
    m_text->setGeometry(10, 10, 280, 40);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
}

bool TLockWaitNotice::Waiting(std::chrono::milliseconds waited)
{
    if (waited >= QuietWait && !isVisible()) {
        if (parentWidget())
            move(parentWidget()->geometry().center() - rect().center());
        show();
        raise();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    return true;
}

void TLockWaitNotice::Done()
{
    hide();
}
