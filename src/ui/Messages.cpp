// The texts of the stored-data layers' messages.
#include "ui/Messages.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

// Turns the errno value of a failed read into the phrase that fills %2 of the CannotRead message.
// Each text stands as a literal in its own translate call, so that Qt's lupdate can collect it.
QString readErrorCause(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Messages", "Zugriff verweigert");
    case EISDIR:
        return QCoreApplication::translate("Messages", "Es ist ein Ordner");
    case EINVAL:
        return QCoreApplication::translate("Messages", "Es ist keine gewöhnliche Datei");
    case ELOOP:
        return QCoreApplication::translate("Messages", "Zu viele Ebenen symbolischer Links");
    case EIO:
        return QCoreApplication::translate("Messages", "Ein- oder Ausgabefehler");
    // Any other value shows as its bare number: an error of 2 gives "Fehler 2".
    default:
        return QCoreApplication::translate("Messages", "Fehler %1").arg(error);
    }
}

} // namespace

QString MessageText(const TMessage& message)
{
    const QString text = QString::fromStdString(message.text);
    switch (message.code) {
    case TMessageCode::CannotRead:
        // One pass of arg: a "%1" in the path stays as it is.
        return QCoreApplication::translate("Messages", "Kann %1 nicht lesen: %2").arg(text, readErrorCause(message.error));
    // Unlike a failed read, this names only the target: message.error is not used.
    case TMessageCode::CannotWrite:
        return QCoreApplication::translate("Messages", "Kann nicht nach %1 schreiben").arg(text);
    // A fixed text: neither argument of the message enters it.
    case TMessageCode::LevelFileMissing:
        return QCoreApplication::translate("Messages", "Datei MORBIX.DAT konnte nicht gefunden werden. Programm wird abgebrochen.");
    case TMessageCode::NotAnInteger:
        return QCoreApplication::translate("Messages", "'%1' ist kein gültiger Integerwert").arg(text);
    }
    // A code without a case above yields its argument text alone, untranslated.
    return text;
}
