// The player's language: which one the user's settings choose, the help file of each, and the
// stored-data layers' messages in the language of the run.
#include "ExpectedTexts.h"

#include "ui/Language.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Pins ChooseLanguage on plain lists, without touching the system locale. The list is walked in
// order of preference, and the first German or English entry decides.
TEST(Language, TheFirstInterfaceLanguageMorbixHasWins)
{
    struct Case {
        QStringList languages;
        TLanguage chosen;
    };
    // French entries are passed over: fr, fr-FR, de, de-DE gives German, while fr-FR, en-US, de
    // gives English because en-US comes before de. A list with neither language, or an empty one,
    // gives English, but a lone "C" gives German. "deu" must not count as German merely because it
    // starts with "de".
    const Case cases[] = {
        {{"de-DE", "de-Latn-DE", "de"}, TLanguage::German},
        {{"en-GB", "en-Latn-GB"}, TLanguage::English},
        {{"fr", "fr-FR", "de", "de-DE"}, TLanguage::German},
        {{"fr-FR", "en-US", "de"}, TLanguage::English},
        {{"de_AT"}, TLanguage::German},
        {{"fr-FR", "fr"}, TLanguage::English},
        {{}, TLanguage::English},
        {{"C"}, TLanguage::German},
        {{"deu"}, TLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.join(',').toStdString());
        EXPECT_EQ(ChooseLanguage(c.languages), c.chosen);
    }
}

// Run in a child with the environment of a case: the system locale is read once a process.
TEST(Language, ChildSeesTheLanguageItIsTold)
{
    const char* told = std::getenv("MORBIX_EXPECTED_LANGUAGE");
    // In an ordinary run the variable is unset and the test skips. A skipped test also exits with
    // 0, so the parent's check means something only if the variable reaches the child.
    if (!told)
        GTEST_SKIP() << "only in the child of TheUserEnvironmentChoosesTheLanguage";
    EXPECT_EQ(SystemLanguage(), std::string(told) == "en" ? TLanguage::English : TLanguage::German);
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
    // The expected names follow the language of the run, so the test holds in both: German keeps
    // the name as given, English puts _EN before the extension.
    const bool english = CurrentLanguage() == TLanguage::English;
    EXPECT_EQ(HelpFileName(QStringLiteral("MORBIX.HLP")), english ? QStringLiteral("MORBIX_EN.HLP") : QStringLiteral("MORBIX.HLP"));
    EXPECT_EQ(HelpFileName(QStringLiteral("TOLLWERK.HLP")),
              english ? QStringLiteral("TOLLWERK_EN.HLP") : QStringLiteral("TOLLWERK.HLP"));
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
