// Program start: the scrambler, the main window, then the dialogs in their fixed order.
#include "core/Random.h"
#include "data/Scrambler.h"
#include "platform/FontWarmup.h"
#include "platform/ini/Paths.h"
#include "ui/MainWindow.h"
#include "view/Pictures.h"

#include <QApplication>

#include <future>

int main(int argc, char** argv)
{
    // Before anything else, so that it runs beside all of the start.
    TFontWarmup fonts;
    // The board's pictures are plain images: they are decoded while Qt starts.
    std::future<TBoardPictures> pictures = std::async(std::launch::async, loadBoardPictures);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morbix"));
    QApplication::setDesktopFileName(QStringLiteral("de.varnock.Morbix"));

    InitHighScoreScrambler();

    // The collection, the random source and the session live for the whole run.
    static TLevelCollection levels;
    TSeededRandom random;
    TMainFormEnv env;
    env.programDir = ProgramDir();
    env.settingsPath = SettingsPath();
    env.boardPictures = pictures.share();
    TMainForm form(levels, random, env);
    if (!form.FormCreate())
        return 0;
    form.createDialogs(HighScoreScrambler());
    form.show();
    return app.exec();
}
