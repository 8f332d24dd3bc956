// The main window's settings: the reads of its creation and the writes of its close.
#include "data/WindowSettings.h"

#include "data/Levels.h"

namespace {

// The options' flags under their keys, in the order they are read and written; each
// defaults to what a new TGameOptions holds.
struct FlagKey {
    const char* key;
    // A pointer to member, so the reads and the writes share one table and walk the flags in the
    // same order.
    bool TGameOptions::*flag;
};
const FlagKey FlagKeys[] = {
    {"sound", &TGameOptions::SoundOn},
    {"time", &TGameOptions::TimedMode},
};

} // namespace

TWindowSettings ReadWindowSettings(const TSettingsReader& settings)
{
    // Starts with the struct's own defaults, and each read below passes the current value as its
    // default, so a missing key leaves that field as it was, for example Left at 100.
    TWindowSettings w;
    w.Left = settings.ReadInteger(SettingsSection, "left", w.Left);
    w.Top = settings.ReadInteger(SettingsSection, "top", w.Top);
    // The cast keeps the low 16 bits, so a stored 65537 is read as level 1.
    w.Options.LevelNo = int16_t(settings.ReadInteger(SettingsSection, "level", w.Options.LevelNo));
    for (const FlagKey& f : FlagKeys)
        w.Options.*f.flag = settings.ReadBool(SettingsSection, f.key, w.Options.*f.flag);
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
    for (const FlagKey& f : FlagKeys)
        close.WriteBool(SettingsSection, f.key, window.Options.*f.flag);
    // The level texts join the same group of writes, so this has to come before Commit.
    SaveLevels(levels, close);
    close.Commit();
}

TSettingsSaveResult SaveWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                                       const TLevelCollection& levels)
{
    TSettingsSaveResult result;
    result.path = settings.Path();
    // Asked first, because Commit on such a file writes nothing and the result would otherwise
    // stay Saved.
    if (settings.Unreadable()) {
        result.status = TSettingsSaveResult::Status::NotWritten;
        return result;
    }
    // Only EIniWriteError becomes a result; another exception would pass on to the caller.
    try {
        WriteWindowSettings(settings, window, levels);
    } catch (const EIniWriteError&) {
        result.status = TSettingsSaveResult::Status::WriteFailed;
    }
    return result;
}
