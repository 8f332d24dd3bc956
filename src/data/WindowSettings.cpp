// The main window's settings: the reads of its creation and the writes of its close.
#include "data/WindowSettings.h"

#include "data/HighScoreStore.h"
#include "data/Levels.h"
#include "platform/ini/Conversions.h"

namespace {

// The options' flags under their keys, in the order they are read and written; each
// defaults to what a new TGameOptions holds.
struct FlagKey {
    const char* key;
    // A pointer to member lets one table row serve the read, the note and the write of a flag, so
    // the three cannot drift apart.
    bool TGameOptions::*flag;
};
const FlagKey FlagKeys[] = {
    {"sound", &TGameOptions::SoundOn},
    {"time", &TGameOptions::TimedMode},
};

} // namespace

TWindowSettings ReadWindowSettings(const TSettingsReader& settings)
{
    TWindowSettings w;
    w.Left = settings.ReadInteger(SettingsSection, "left", w.Left);
    w.Top = settings.ReadInteger(SettingsSection, "top", w.Top);
    // The narrowing keeps the low 16 bits: 65541 becomes 5, and 40000 becomes -25536, which plays
    // level 1.
    w.Options.LevelNo = int16_t(settings.ReadInteger(SettingsSection, "level", w.Options.LevelNo));
    for (const FlagKey& f : FlagKeys)
        w.Options.*f.flag = settings.ReadBool(SettingsSection, f.key, w.Options.*f.flag);
    // Noted after the defaults have been applied, in the same text form the close writes;
    // otherwise an unchanged value would look changed there.
    settings.NoteStart(SettingsSection, "left", IntToStr(w.Left));
    settings.NoteStart(SettingsSection, "top", IntToStr(w.Top));
    // The option keeps the number as read, but the played level is noted: a stored 250 is held as
    // "1", the text the close writes if the level stays.
    settings.NoteStart(SettingsSection, "level", IntToStr(PlayedLevel(w.Options.LevelNo)));
    for (const FlagKey& f : FlagKeys)
        settings.NoteStart(SettingsSection, f.key, w.Options.*f.flag ? "1" : "0");
    return w;
}

int32_t PlayedLevel(int32_t levelNo)
{
    return TLevelCollection::IsValidLevel(levelNo) ? levelNo : 1;
}

void WriteWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                         const TLevelCollection& levels, THighScoreStore* scores)
{
    // Only a failed write throws. NotWritten returns normally, so callers that must tell the
    // player about it need SaveWindowSettings.
    if (SaveWindowSettings(settings, window, levels, scores).status == TSettingsSaveResult::Status::WriteFailed)
        throw EIniWriteError(settings.Path());
}

TSettingsSaveResult SaveWindowSettings(TSettingsFile& settings, const TWindowSettings& window,
                                       const TLevelCollection& levels, THighScoreStore* scores)
{
    // Gives the comparisons the same defaults the reads used.
    const TWindowSettings stock;
    TSettingsTransaction close(settings);
    close.WriteInteger(SettingsSection, "left", window.Left, stock.Left);
    close.WriteInteger(SettingsSection, "top", window.Top, stock.Top);
    close.WriteString(SettingsSection, "level", IntToStr(PlayedLevel(window.Options.LevelNo)),
                      [&stock](const std::string& stored) {
                          // Repeats the read's steps, narrowing included, so a stored 250 compares
                          // as "1". Capturing stock by reference holds because Commit runs before
                          // this function returns.
                          return IntToStr(PlayedLevel(int16_t(IntegerOf(stored, stock.Options.LevelNo))));
                      });
    for (const FlagKey& f : FlagKeys)
        close.WriteBool(SettingsSection, f.key, window.Options.*f.flag, stock.Options.*f.flag);
    SaveLevels(levels, close);
    // Without a store, or with nothing unsaved in it, the table's keys are not touched by this
    // close.
    if (scores && scores->HasUnsaved())
        scores->AddTo(close);
    return close.Commit();
}
