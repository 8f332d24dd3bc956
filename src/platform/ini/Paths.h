// Where the game's files live: the configuration folder, the settings file, the program's folder.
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
