// What a screen reader learns of the game's windows and how it plays: the main window's
// face (ui/BoardAccessible: the board as a table of cells, the palette as six choices, what a
// move announces) and the dialogs' face (ui/DialogAccessible: the notices as alerts, the
// high-score table, the options' level list and the editor's grid). No window knows of them.
#pragma once

// Hands Qt's accessibility the interfaces of the game's windows. Called once at the start,
// before the first window is made (an interface asked for earlier is kept as it was made).
void installGameAccessibility();
