// Program start: the command line, the scrambler, the main window, then the dialogs in their
// fixed order.
#include "app/CommandLine.h"
#include "core/Random.h"
#include "data/Scrambler.h"
#include "platform/FontWarmup.h"
#include "platform/QuitSignals.h"
#include "platform/ini/Paths.h"
#include "ui/Accessible.h"
#include "ui/Language.h"
#include "ui/MainForm.h"
#include "view/Pictures.h"

#include <QApplication>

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

    // The collection, the random source and the session live for the whole run.
    static TLevelCollection levels;
    TSeededRandom random;
    TMainFormEnv env;
    env.dataDir = DataDir(ProgramDir());
    env.settingsPath = SettingsPath();
    env.boardPictures = pictures.finish();
    TMainForm form(levels, random, env);
    // A start that fails has shown its message; the program ends as failed.
    if (!form.FormCreate())
        return 1;
    form.createDialogs(HighScoreScrambler());
    form.show();
    // A logout, kill, closed terminal, Ctrl+C or lost display keeps what the close keeps,
    // without asking; the session manager's save request keeps it and play goes on.
    TQuitSignals quit([&form] { return form.CloseWithoutQuestion(); }, [&form] { form.Checkpoint(); });
    return quit.Finish(app.exec());
}
