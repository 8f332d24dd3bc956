// The main window's settings: the reads of its creation and the writes of its close.
#include "data/WindowSettings.h"

#include "data/Levels.h"

TWindowSettings ReadWindowSettings(const TSettingsReader& settings)
{
    TWindowSettings w;
    w.Left = settings.ReadInteger(SettingsSection, "left", 100);
    w.Top = settings.ReadInteger(SettingsSection, "top", 50);
    w.Options.LevelNo = int16_t(settings.ReadInteger(SettingsSection, "level", 1));
    w.Options.SoundOn = settings.ReadBool(SettingsSection, "sound", true);
    w.Options.TimedMode = settings.ReadBool(SettingsSection, "time", true);
    return w;
}

int32_t PlayedLevel(int32_t levelNo)
{
    return TLevelCollection::IsValidLevel(levelNo) ? levelNo : 1;
}

void WriteWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                         const TLevelCollection& levels)
{
    TSettingsTransaction close(settings);
    close.WriteInteger(SettingsSection, "left", window.Left);
    close.WriteInteger(SettingsSection, "top", window.Top);
    close.WriteInteger(SettingsSection, "level", PlayedLevel(window.Options.LevelNo));
    close.WriteBool(SettingsSection, "sound", window.Options.SoundOn);
    close.WriteBool(SettingsSection, "time", window.Options.TimedMode);
    SaveLevels(levels, close);
    close.Commit();
}
