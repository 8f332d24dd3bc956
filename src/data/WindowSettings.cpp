// The main window's settings: the reads of its creation and the writes of its close.
#include "data/WindowSettings.h"

#include "data/Levels.h"

TWindowSettings ReadWindowSettings(const TSettingsFile& settings)
{
    TWindowSettings w;
    w.Left = settings.ReadInteger(SettingsSection, "left", 100);
    w.Top = settings.ReadInteger(SettingsSection, "top", 50);
    w.LevelNo = settings.ReadInteger(SettingsSection, "level", 1);
    w.SoundOn = settings.ReadBool(SettingsSection, "sound", true);
    w.TimedMode = settings.ReadBool(SettingsSection, "time", true);
    return w;
}

void WriteWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                         const TLevelCollection& levels)
{
    settings.WriteInteger(SettingsSection, "left", window.Left);
    settings.WriteInteger(SettingsSection, "top", window.Top);
    settings.WriteInteger(SettingsSection, "level", window.LevelNo);
    settings.WriteBool(SettingsSection, "sound", window.SoundOn);
    settings.WriteBool(SettingsSection, "time", window.TimedMode);
    SaveLevels(levels, settings);
}
