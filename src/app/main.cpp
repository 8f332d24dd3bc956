// Program start: the command line, the scrambler, what the whole run shares, the main window,
// then the dialogs in their fixed order.
#include "app/CommandLine.h"
#include "core/Random.h"
#include "data/Scrambler.h"
#include "data/SettingsFile.h"
#include "platform/FontWarmup.h"
#include "platform/QuitSignals.h"
#include "platform/SoundService.h"
#include "platform/TickCounter.h"
#include "platform/ini/Paths.h"
#include "ui/Accessible.h"
#include "ui/ErrorBox.h"
#include "ui/GameStart.h"
#include "ui/Language.h"
#include "ui/MainForm.h"
#include "view/Pictures.h"

#include <QApplication>
#include <QTime>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    // Before anything else, so that it runs beside all of the start.
    TFontWarmup fonts;
    // The board's pictures are plain images: they are decoded while Qt starts, without Qt.
    TBoardPictureLoader pictures;
    ExitWithoutDisplay(true);
    QApplication app(argc, argv);
    ExitWithoutDisplay(false);
    QApplication::setApplicationName(QStringLiteral("morbix"));
    QApplication::setDesktopFileName(QStringLiteral("de.varnock.Morbix"));
    // Before the first window: every text is made in the player's language.
    UseLanguage(SystemLanguage());

    // Before the first window: a screen reader finds every window's own interfaces.
    installGameAccessibility();
    InitHighScoreScrambler();

    // What the whole run shares, each made once: the settings file, the levels, the random
    // source (seeded here from the time of day, and nowhere else), the sound service.
    const std::string dataDir = DataDir(ProgramDir());
    TSettingsFile settings(SettingsPath());
    static TLevelCollection levels;
    TSeededRandom random(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    TThreadedSoundService sound(makePulseAudio());
    TErrorBoxReporter errors;
    TMainForm form({.dataDir = dataDir,
                    .settings = settings,
                    .levels = levels,
                    .random = random,
                    .sound = sound,
                    .ticks = systemTicks(),
                    .errors = errors,
                    .solve = {}, // the game's solver
                    .boardPictures = pictures.finish()});
    // The error boxes open over the main window.
    errors.setParent(&form);
    // A start that fails has shown its message; the program ends as failed.
    const std::optional<TWindowSettings> stored = ReadGameStart(settings, levels, dataDir, errors);
    if (!stored)
        return 1;
    form.FormCreate(*stored);
    form.createDialogs(HighScoreScrambler());
    form.show();
    // A logout, kill, closed terminal, Ctrl+C or lost display keeps what the close keeps,
    // without asking; the session manager's save request keeps it and play goes on.
    TQuitSignals quit([&form] { return form.CloseWithoutQuestion(); }, [&form] { form.Checkpoint(); });
    return quit.Finish(app.exec());
}
