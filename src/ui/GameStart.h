// The start's one reading of the settings file: the levels, the window's place and the options.
#pragma once

#include "data/WindowSettings.h"

#include <optional>
#include <string>

class TErrorReporter;
struct TLevelCollection;
class TSettingsFile;

// Reads the levels into levels (the level data file in dataDir where the settings file holds
// none) and returns the window's stored settings. A problem with the settings file is said
// once; the stock levels are played and the file is left as it is. Nothing when the level
// data file was needed and could not be read: its message has been shown, the program ends.
std::optional<TWindowSettings> ReadGameStart(TSettingsFile& settings, TLevelCollection& levels,
                                             const std::string& dataDir, TErrorReporter& errors);
