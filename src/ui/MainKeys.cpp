// The main window's key table.
#include "ui/MainKeys.h"

#include "ui/GridCursor.h"


std::optional<TMainKey> mainKeyFor(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        if (key >= Qt::Key_1 && key <= Qt::Key_6)
            return TMainKey{TMainCommand::ChooseKind, key - Qt::Key_0};
        if (isCursorKey(key))
            return TMainKey{TMainCommand::MoveCursor, 0, key};
        switch (key) {
        case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter:
            return TMainKey{TMainCommand::PlayCell};
        case Qt::Key_P: case Qt::Key_Pause:
            return TMainKey{TMainCommand::Pause};
        case Qt::Key_H:
            return TMainKey{TMainCommand::Hint};
        case Qt::Key_F2:
            return TMainKey{TMainCommand::NewGame};
        case Qt::Key_F5:
            return TMainKey{TMainCommand::Restart};
        case Qt::Key_F1:
            return TMainKey{TMainCommand::Rules};
        default:
            return std::nullopt;
        }
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_F1)
        return TMainKey{TMainCommand::Catalogue};
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_N: return TMainKey{TMainCommand::NewGame};
        case Qt::Key_O: return TMainKey{TMainCommand::Options};
        case Qt::Key_H: return TMainKey{TMainCommand::HighScores};
        case Qt::Key_Q: return TMainKey{TMainCommand::Quit};
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

bool isBoardKey(TMainCommand command)
{
    return command == TMainCommand::ChooseKind || command == TMainCommand::MoveCursor
           || command == TMainCommand::PlayCell || command == TMainCommand::Pause || command == TMainCommand::Hint;
}

namespace {

// The kinds as the rules name them; the placed form needs the noun's gender.
struct KindName {
    const char* plain;
    const char* placed;
};
const KindName kindNames[KindCount] = {
    {"rotes Band", "gesetztes rotes Band"},
    {"blaues Band", "gesetztes blaues Band"},
    {"grünes Dreieck", "gesetztes grünes Dreieck"},
    {"magentafarbenes Dreieck", "gesetztes magentafarbenes Dreieck"},
    {"gelber Rahmen", "gesetzter gelber Rahmen"},
    {"türkiser Rahmen", "gesetzter türkiser Rahmen"},
};

} // namespace

QString cellDescription(int c, int r, TCellCode code)
{
    QString what = QStringLiteral("leer");
    if (code >= 1 && code <= 2 * PlacedOffset) {
        const KindName& name = kindNames[(code - 1) % PlacedOffset];
        what = QString::fromUtf8(code > PlacedOffset ? name.placed : name.plain);
    }
    return QStringLiteral("%1: %2").arg(cellPlace(c, r), what);
}

QString cellPlace(int c, int r)
{
    return QStringLiteral("Spalte %1, Reihe %2").arg(c).arg(r);
}

QString kindName(TObjectKind kind)
{
    return IsObjectKind(kind) ? QString::fromUtf8(kindNames[kind - 1].plain) : QString();
}

QString hintDescription(TObjectKind kind, int c, int r)
{
    const QString what = IsObjectKind(kind) ? QString::fromUtf8(kindNames[kind - 1].plain) : QString();
    return QStringLiteral("Tipp: %1 auf Spalte %2, Reihe %3").arg(what).arg(c).arg(r);
}
