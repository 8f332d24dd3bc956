// The start's one reading of the settings file.
#include "ui/GameStart.h"

#include "data/ErrorReporter.h"
#include "data/Levels.h"
#include "data/SettingsFile.h"

// Passes one TSettingsReader first to the levels, then to the window settings.
std::optional<TWindowSettings> ReadGameStart(TSettingsFile& settings, TLevelCollection& levels,
                                             const std::string& dataDir, TErrorReporter& errors)
{
    const TSettingsReader start(settings);
    // A settings problem is shown but the start goes on; only a failed LoadLevels gives nullopt.
    if (start.Problem())
        errors.ShowError(*start.Problem());
    if (!LoadLevels(levels, start, dataDir, errors))
        return std::nullopt;
    return ReadWindowSettings(start);
}
