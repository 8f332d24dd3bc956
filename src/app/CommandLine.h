// The command line: answered before the game opens its first window, so that it needs no display.
#pragma once

#include <optional>

// Answers --help and --version on stdout (exit code 0) and refuses anything else with a
// message on stderr (exit code 2). Returns nothing when the command line asks for a game.
// Qt's own options (-platform, -display, -style ...) are left to QApplication.
std::optional<int> AnswerCommandLine(int argc, char** argv);

// Until the application object has been made, a window system that cannot be reached
// (no display, a display that does not answer) ends the program with a message of ours on
// stderr and exit code 1, not with Qt's abort and its advice to reinstall.
void ExitWithoutDisplay(bool on);
