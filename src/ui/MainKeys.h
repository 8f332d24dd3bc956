// The main window's commands, the keys that stand for them, and where the cell cursor goes.
#pragma once

#include "core/Board.h"

#include <QString>
#include <Qt>

#include <optional>

enum class TMainCommand {
    ChooseKind,   // 1 .. 6: a press on that palette icon
    MoveCursor,   // arrows, Home, End, Page Up, Page Down
    PlayCell,     // Space, Enter: a press on the cell under the cursor
    Pause,        // P, Pause: the pause button
    Hint,         // H: the next move of a best line blinks
    NewGame,      // Ctrl+N, F2
    Restart,      // F5
    Options,      // Ctrl+O
    HighScores,   // Ctrl+H
    Rules,        // F1
    Catalogue,    // Shift+F1
    Quit,         // Ctrl+Q
    Info,         // the about box: a button only
};

struct TMainKey {
    TMainCommand command;
    int kind = 0; // ChooseKind: 1..6
    int key = 0;  // MoveCursor: the key, for cursorStep
};

// The command of a key with its modifiers, or none; keypad digits count as digits.
std::optional<TMainKey> mainKeyFor(int key, Qt::KeyboardModifiers modifiers);

// Board keys stand for presses on the board area, or act on it as the hint does; while
// paused they only resume, and a finished game takes none of them.
bool isBoardKey(TMainCommand command);

// What a screen reader says of field cell (c, r) holding code: "Spalte 3, Reihe 5: grünes
// Dreieck", "... : leer", "... : gesetzter gelber Rahmen".
QString cellDescription(int c, int r, TCellCode code);
// The place of field cell (c, r), as the cell's text begins: "Spalte 3, Reihe 5".
QString cellPlace(int c, int r);
// The name of kind 1..6, as a cell holding it says: "grünes Dreieck".
QString kindName(TObjectKind kind);
// What a screen reader says of a hint: "Tipp: blaues Band auf Spalte 4, Reihe 3".
QString hintDescription(TObjectKind kind, int c, int r);
