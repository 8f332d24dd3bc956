// Where the game's files live: the configuration folder, the settings file, the program's
// folder and the folder of its files.
#pragma once

#include <string>

// $XDG_CONFIG_HOME when set and not empty, else $HOME/.config; no trailing '/'.
// Not created here: the first settings write creates it (mode 0700).
std::string ConfigDir();

// ConfigDir() + "/kestrum.ini".
std::string SettingsPath();

// The folder of the running program, resolved through symlinks, ending with '/';
// empty when it cannot be found out.
std::string ProgramDir();

// The folder the game's files (morbix.dat, the sounds, the help) are looked up in, ending
// with '/': the installed one, MORBIX_DATA_DIR (set by the build) relative to programDir,
// when that folder exists; else programDir itself, as in a build folder or any folder that
// holds the program with its files. Empty when programDir is.
std::string DataDir(const std::string& programDir);
