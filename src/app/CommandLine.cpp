// The command line: --help and --version, and a clear end when there is no display.
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        // Qt's own warnings say which display it tried.
        qtHandler(type, context, message);
        return;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    if (platform && *platform)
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

} // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Morbix, a puzzle game: clear the board of complementary objects."));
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
