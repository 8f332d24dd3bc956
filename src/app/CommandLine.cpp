// The command line: --help and --version, and a clear end when there is no display.
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;
// The window system named by -platform, which QApplication takes before QT_QPA_PLATFORM.
QByteArray platformOption;

void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        // Qt's own warnings say which display it tried.
        qtHandler(type, context, message);
        return;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    if (!platformOption.isEmpty())
        std::fprintf(stderr, "morbix: the window system \"%s\" (-platform) could not be started\n",
                     platformOption.constData());
    else if (platform && *platform)
        std::fprintf(stderr, "morbix: the window system \"%s\" (QT_QPA_PLATFORM) could not be started\n",
                     platform);
    else if (display && *display)
        std::fprintf(stderr, "morbix: cannot open the display %s\n", display);
    else
        std::fprintf(stderr, "morbix: no display to show the game on (DISPLAY is not set)\n");
    std::fflush(nullptr);
    // Nothing has been read or written yet, and the start's helper threads may be running:
    // end at once, without running destructors beside them.
    std::_Exit(1);
}

// How many arguments from `at` on are one of Qt's own options, which QApplication (and its
// window system plugin) takes out of the command line as it starts; 0 for any other. Qt
// reads each with one dash or two.
qsizetype qtOptionLength(const QStringList& arguments, qsizetype at)
{
    static const QStringList withValue{
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
        QStringLiteral("qwindowicon"),   QStringLiteral("session"),
        QStringLiteral("style"),         QStringLiteral("stylesheet"),
        // The X11 plugin's, and the old X11 names of the window options.
        QStringLiteral("display"),       QStringLiteral("name"),
        QStringLiteral("geometry"),      QStringLiteral("title"),
        QStringLiteral("icon")};
    static const QStringList flags{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("testability"), QStringLiteral("sync"),
                                   QStringLiteral("nograb"), QStringLiteral("dograb")};
    static const QStringList withJoinedValue{QStringLiteral("style"), QStringLiteral("stylesheet"),
                                             QStringLiteral("qmljsdebugger")};
    const QString& argument = arguments.at(at);
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    if (!argument.startsWith(u'-') || argument.size() == dashes)
        return 0;
    const QString name = argument.mid(dashes);
    if (withValue.contains(name))
        return at + 1 < arguments.size() ? 2 : 1;
    if (flags.contains(name))
        return 1;
    const qsizetype equals = name.indexOf(u'=');
    return equals > 0 && withJoinedValue.contains(name.left(equals)) ? 1 : 0;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    // Qt's own options are QApplication's to take, which needs a display; they are left out
    // here, so that --help and --version answer beside them without one. After "--" there
    // are no options.
    QStringList all;
    for (int i = 0; i < argc; ++i)
        all << QString::fromLocal8Bit(argv[i]);
    QStringList arguments;
    bool options = true;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (i > 0 && options) {
            if (all.at(i) == QLatin1String("--")) {
                options = false;
            } else if (const qsizetype taken = qtOptionLength(all, i)) {
                if (taken == 2 && QString(all.at(i)).remove(u'-') == QLatin1String("platform"))
                    platformOption = all.at(i + 1).toLocal8Bit();
                i += taken - 1;
                continue;
            }
        }
        arguments << all.at(i);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Morbix, a puzzle game: clear the board of complementary pieces.\n"
                       "Qt's own options, such as -platform <name>, -display <display> and\n"
                       "-style <style>, are taken as every Qt program takes them."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the name and version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    const bool parsed = parser.parse(arguments);
    const bool asksToPlay = parsed && parser.positionalArguments().isEmpty() && !parser.isSet(help)
                            && !parser.isSet(version);
    if (asksToPlay)
        return std::nullopt;

    // A core application needs no display; it gives the help text the program's name as called.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morbix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORBIX_VERSION));
    const QString called = arguments.value(0, QStringLiteral("morbix"));
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString error = parsed ? QStringLiteral("Unexpected argument '%1'.")
                                           .arg(parser.positionalArguments().constFirst())
                                     : parser.errorText();
        std::fprintf(stderr, "morbix: %s\nTry '%s --help' for more information.\n",
                     qPrintable(error), qPrintable(called));
        return 2;
    }
    if (parser.isSet(help))
        std::fputs(qPrintable(parser.helpText()), stdout);
    else
        std::printf("morbix %s\n", MORBIX_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

void ExitWithoutDisplay(bool on)
{
    if (on)
        qtHandler = qInstallMessageHandler(noDisplayHandler);
    else
        qInstallMessageHandler(qtHandler);
}
