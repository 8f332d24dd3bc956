// The player's language: which one the user's settings choose, the help file of each, and the
// stored-data layers' messages in the language of the run.
#include "ExpectedTexts.h"

#include "ui/Language.h"
#include "ui/Messages.h"

#include "support/ScratchFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

TEST(Language, TheFirstInterfaceLanguageMorbixHasWins)
{
    struct Case {
        QStringList languages;
        const char* chosen;
    };
    const Case cases[] = {
        {{"de-DE", "de-Latn-DE", "de"}, "de"},
        {{"en-GB", "en-Latn-GB"}, "en"},
        {{"fr", "fr-FR", "de", "de-DE"}, "de"},
        {{"fr-FR", "en-US", "de"}, "en"},
        {{"de_AT"}, "de"},
        {{"fr-FR", "fr"}, "en"},
        {{}, "en"},
        {{"C"}, "de"},
        {{"deu"}, "en"},
    };
    ASSERT_EQ(AvailableLanguages(), (QStringList{"de", "en"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.join(',').toStdString());
        EXPECT_EQ(ChooseLanguage(c.languages), QLatin1String(c.chosen));
    }
    // Without an English translation, German stands where none fits.
    EXPECT_EQ(ChooseLanguage({"fr-FR"}, {"de"}), GermanLanguage);
}

// Run in a child with the environment of a case: the system locale is read once a process.
TEST(Language, ChildSeesTheLanguageItIsTold)
{
    const char* told = std::getenv("MORBIX_EXPECTED_LANGUAGE");
    if (!told)
        GTEST_SKIP() << "only in the child of TheUserEnvironmentChoosesTheLanguage";
    EXPECT_EQ(SystemLanguage(), QLatin1String(told));
}

TEST(Language, TheUserEnvironmentChoosesTheLanguage)
{
    // The expected language is text, not a TLanguage, because it travels to the child in an
    // environment variable.
    struct Case {
        QStringList environment;
        const char* chosen;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a colon-separated list that goes
    // before them all, even before LC_ALL=C: with fr:de the French is skipped and German chosen.
    const Case cases[] = {
        {{}, "de"},
        {{"LANG=C"}, "de"},
        {{"LC_ALL=POSIX"}, "de"},
        {{"LANG=C.UTF-8"}, "de"},
        {{"LANG=de_DE.UTF-8"}, "de"},
        {{"LANG=en_US.UTF-8"}, "en"},
        {{"LANG=fr_FR.UTF-8"}, "en"},
        {{"LANGUAGE=en"}, "en"},
        {{"LANGUAGE=en", "LANG=de_DE.UTF-8"}, "en"},
        {{"LANGUAGE=en", "LC_ALL=C"}, "en"},
        {{"LANGUAGE=fr:de", "LANG=fr_FR.UTF-8"}, "de"},
        {{"LANGUAGE=fr:en:de", "LANG=fr_FR.UTF-8"}, "en"},
        {{"LC_MESSAGES=en_GB.UTF-8", "LANG=de_DE.UTF-8"}, "en"},
        {{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, "de"},
        {{"LC_ALL=en_US.UTF-8", "LANG=de_DE.UTF-8"}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment.join(' ').toStdString());
        QProcess child;
        // The child is this same test program, started again.
        child.setProgram(QCoreApplication::applicationFilePath());
        // The filter repeats the child test's name as text, so renaming that test needs the same
        // change here.
        child.setArguments({QStringLiteral("--gtest_filter=Language.ChildSeesTheLanguageItIsTold")});
        // This replaces the whole environment, so the locale variables of the parent's own run
        // cannot leak into a case.
        child.setEnvironment(c.environment + QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                                         QStringLiteral("MORBIX_EXPECTED_LANGUAGE=") + c.chosen});
        child.start();
        ASSERT_TRUE(child.waitForFinished(30000));
        // An exit code has meaning only after a normal exit, so a crash is checked for separately.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
}

TEST(Language, HelpFilesOfTheLanguage)
{
    const bool english = CurrentLanguage() == QLatin1String("en");
    const QString dir = QStringLiteral(MORBIX_GAME_DIR "/");
    EXPECT_EQ(HelpFilePath(dir, QStringLiteral("MORBIX.HLP")), dir + (english ? "MORBIX_EN.HLP" : "MORBIX.HLP"));
    EXPECT_EQ(HelpFilePath(dir, QStringLiteral("TOLLWERK.HLP")), dir + (english ? "TOLLWERK_EN.HLP" : "TOLLWERK.HLP"));
}

// A language that is only files: a translation in a folder of its own and the rules' help
// beside the German, but no help of the contact. No code names it, and it is found, chosen,
// spoken and helped in, with the German help where it has none.
TEST(Language, ALanguageOfFilesAloneIsFoundWithoutCode)
{
    ScratchFolder dir;
    const QString folder = QString::fromStdString(dir.path());
    // Its words are the English ones: any compiled translation will do.
    ASSERT_TRUE(QFile::copy(TranslationFolder + "/morbix_en.qm", folder + "/morbix_fr.qm"));
    for (const char* name : {"MORBIX.HLP", "MORBIX_FR.HLP", "TOLLWERK.HLP"}) {
        QFile help(folder + "/" + name);
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    }
    const QString before = CurrentLanguage();

    const QStringList available = AvailableLanguages(folder);
    EXPECT_EQ(available, (QStringList{"de", "fr"}));
    EXPECT_EQ(ChooseLanguage({"it-IT", "fr-FR", "de"}, available), QLatin1String("fr"));
    EXPECT_EQ(ChooseLanguage({"it-IT"}, available), GermanLanguage);

    UseLanguage(QStringLiteral("fr"), folder);
    EXPECT_EQ(CurrentLanguage(), QLatin1String("fr"));
    EXPECT_EQ(QCoreApplication::translate("TToolbar", "Neu beginnen"), QLatin1String("New game"));
    EXPECT_EQ(HelpFilePath(folder + "/", QStringLiteral("MORBIX.HLP")), folder + "/MORBIX_FR.HLP");
    EXPECT_EQ(HelpFilePath(folder + "/", QStringLiteral("TOLLWERK.HLP")), folder + "/TOLLWERK.HLP");

    // A language whose translation is not there leaves the German.
    UseLanguage(QStringLiteral("it"), folder);
    EXPECT_EQ(CurrentLanguage(), GermanLanguage);
    EXPECT_EQ(QCoreApplication::translate("TToolbar", "Neu beginnen"), QLatin1String("Neu beginnen"));

    UseLanguage(before);
    EXPECT_EQ(CurrentLanguage(), before);
}

TEST(Messages, TheStoredDataMessagesSayWhatWentWrongInTheLanguage)
{
    struct Case {
        TMessage message;
        const char* german;
    };
    // The last field is an error number. EACCES and EPERM share one text, 28 appears as a bare
    // number, and 0 with CannotWrite leaves out the colon and cause.
    const Case cases[] = {
        {{TMessageCode::CannotRead, "/x/kestrum.ini", EACCES}, "Kann /x/kestrum.ini nicht lesen: Zugriff verweigert"},
        {{TMessageCode::CannotRead, "/x/kestrum.ini", EPERM}, "Kann /x/kestrum.ini nicht lesen: Zugriff verweigert"},
        {{TMessageCode::CannotRead, "/x/kestrum.ini", EISDIR}, "Kann /x/kestrum.ini nicht lesen: Es ist ein Ordner"},
        {{TMessageCode::CannotRead, "/x/kestrum.ini", EINVAL},
         "Kann /x/kestrum.ini nicht lesen: Es ist keine gewöhnliche Datei"},
        {{TMessageCode::CannotRead, "/x/kestrum.ini", ELOOP},
         "Kann /x/kestrum.ini nicht lesen: Zu viele Ebenen symbolischer Links"},
        {{TMessageCode::CannotRead, "/x/kestrum.ini", EIO}, "Kann /x/kestrum.ini nicht lesen: Ein- oder Ausgabefehler"},
        // A "%1" in a path is the path's own, not a place for the cause.
        {{TMessageCode::CannotRead, "/x/%1.ini", 28}, "Kann /x/%1.ini nicht lesen: Fehler 28"},
        {{TMessageCode::CannotWrite, "/x/%2", 0}, "Kann nicht nach /x/%2 schreiben"},
        {{TMessageCode::LevelFileMissing, {}, 0},
         "Datei MORBIX.DAT konnte nicht gefunden werden. Programm wird abgebrochen."},
        {{TMessageCode::NotAnInteger, "9ä", 0}, "'9ä' ist kein gültiger Integerwert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(MessageText(c.message), expected(c.german));
    }
}

} // namespace
