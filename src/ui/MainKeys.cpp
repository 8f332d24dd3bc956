// The main window's key table.
#include "ui/MainKeys.h"

#include "ui/GridCursor.h"

#include <QCoreApplication>

// Turns key presses into the window's commands and board contents into spoken German phrases,
// keeping no state of its own. A key goes through three exact modifier cases (none, Shift, Ctrl),
// and whatever matches none of them gives an empty result, so the caller can leave that key alone.
// The phrases lie in constant tables, marked for translation there but looked up only when a
// function is called, so they follow the translator installed at that moment. The tables count
// from 0 and the kinds from 1, which is why every lookup subtracts 1 after checking the kind or
// the cell.
std::optional<TMainKey> mainKeyFor(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is dropped first, or keypad digits and keypad Enter would miss the exact
    // comparisons below.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        // Digit key codes are consecutive, so Key_4 - Key_0 gives kind 4.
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
    // The whole modifier set is compared: Ctrl+Shift+N is not Ctrl+N and gives nothing.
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

// Names the board commands one by one, so a command added to the enum counts as a window command
// until it is listed here.
bool isBoardKey(TMainCommand command)
{
    return command == TMainCommand::ChooseKind || command == TMainCommand::MoveCursor
           || command == TMainCommand::PlayCell || command == TMainCommand::Pause || command == TMainCommand::Hint;
}

namespace {

// Each description is a whole phrase of its language, with the kind's grammar in it: the
// placed form of a German noun follows its gender.
const char* const emptyCell = QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: leer");
// First index 0 for a piece that is not placed, 1 for a placed one; second index the kind minus 1,
// so [1][4] is the placed yellow frame.
const char* const cellPhrases[2][KindCount] = {
    {
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: rotes Band"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: blaues Band"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: grünes Dreieck"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: magentafarbenes Dreieck"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gelber Rahmen"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: türkiser Rahmen"),
    },
    {
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gesetztes rotes Band"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gesetztes blaues Band"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gesetztes grünes Dreieck"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gesetztes magentafarbenes Dreieck"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gesetzter gelber Rahmen"),
        QT_TRANSLATE_NOOP("Board", "Spalte %1, Reihe %2: gesetzter türkiser Rahmen"),
    },
};
// The kinds alone, as the palette's choices are named.
const char* const kindPhrases[KindCount] = {
    QT_TRANSLATE_NOOP("Board", "rotes Band"),
    QT_TRANSLATE_NOOP("Board", "blaues Band"),
    QT_TRANSLATE_NOOP("Board", "grünes Dreieck"),
    QT_TRANSLATE_NOOP("Board", "magentafarbenes Dreieck"),
    QT_TRANSLATE_NOOP("Board", "gelber Rahmen"),
    QT_TRANSLATE_NOOP("Board", "türkiser Rahmen"),
};
const char* const hintPhrases[KindCount] = {
    QT_TRANSLATE_NOOP("Board", "Tipp: rotes Band auf Spalte %1, Reihe %2"),
    QT_TRANSLATE_NOOP("Board", "Tipp: blaues Band auf Spalte %1, Reihe %2"),
    QT_TRANSLATE_NOOP("Board", "Tipp: grünes Dreieck auf Spalte %1, Reihe %2"),
    QT_TRANSLATE_NOOP("Board", "Tipp: magentafarbenes Dreieck auf Spalte %1, Reihe %2"),
    QT_TRANSLATE_NOOP("Board", "Tipp: gelber Rahmen auf Spalte %1, Reihe %2"),
    QT_TRANSLATE_NOOP("Board", "Tipp: türkiser Rahmen auf Spalte %1, Reihe %2"),
};

} // namespace

QString cellDescription(int c, int r, TCellCode code)
{
    const char* phrase = emptyCell;
    // Only an object has a kind to index with; any other code keeps the empty phrase.
    if (IsObject(code))
        phrase = cellPhrases[IsPlaced(code) ? 1 : 0][KindOf(code) - 1];
    // The first arg fills %1 and the second %2, so column goes before row here whatever order a
    // translation puts them in.
    return QCoreApplication::translate("Board", phrase).arg(c).arg(r);
}

QString cellPlace(int c, int r)
{
    // A translation entry separate from the cell phrases; its wording must match their beginning
    // in each language.
    return QCoreApplication::translate("Board", "Spalte %1, Reihe %2").arg(c).arg(r);
}

QString kindName(TObjectKind kind)
{
    // A kind outside the range gives an empty string; kind 0 would otherwise read index -1.
    return IsObjectKind(kind) ? QCoreApplication::translate("Board", kindPhrases[kind - 1]) : QString();
}

QString hintDescription(TObjectKind kind, int c, int r)
{
    if (!IsObjectKind(kind))
        return QString();
    return QCoreApplication::translate("Board", hintPhrases[kind - 1]).arg(c).arg(r);
}
