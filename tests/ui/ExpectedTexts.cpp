// The table of expected texts, and the choice of the language for the whole run.
#include "ExpectedTexts.h"

#include "ui/Language.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Holds the German and English wording of the texts under test and looks one up by its German
// form. A global test environment sets the language before the first test runs, and expected()
// asks for the current language at each call to pick the column. A call made earlier, such as from
// the initializer of a static object, would therefore come before that choice. A text without a
// row is reported as a test failure, not passed over.
struct Text {
    // The key of the row, compared byte for byte: leading, trailing and repeated spaces count.
    // That is why "   Falscher Zug !" has a row of its own beside the longer text that begins with
    // it.
    const char* de;
    const char* en;
};

// Rows hold finished texts, with numbers and paths already filled in; nothing is substituted at
// lookup. "Level 7: 12 Figuren" and "Level 8: 0 Figuren" are thus two rows, another level or count
// needs its own, and a %1 in a path stays as it is. Texts alike in both languages, such as "F2",
// need a row too, or the lookup fails the test. The search takes the first match, so a second row
// with the same German text would never be reached.
const Text texts[] = {
    // The toolbar's hints and the board.
    {"Neu beginnen", "New game"},
    {"Spiel wiederholen", "Restart game"},
    {"Spiel anhalten", "Pause game"},
    {"Einstellungen", "Options"},
    {"Spiel beenden", "Quit game"},
    {"Bestenliste", "High scores"},
    {"Spielregeln", "Rules"},
    {"Info", "About"},
    {"Tollwerk", "Tollwerk"},
    {"Spielfeld", "Game board"},
    {"Spiel angehalten! Linke Maustaste zum weitermachen.", "Game paused! Press\u00a0P or click."},
    // The notices and questions.
    {"   Falscher Zug !      25 Strafsekunden. ", "   Wrong move!      Penalty: 25 seconds. "},
    {"   Falscher Zug !", "   Wrong move!"},
    {"25 Strafsekunden. ", "Penalty: 25 seconds. "},
    {"Das Spiel ist leider aus!", "Sorry, the game is over!"},
    {"Hurra, geschafft!", "Hooray, solved!"},
    {"Willst Du das Spiel wirklich aufgeben?", "Do you really want to give up the game?"},
    {"Willst Du das Spiel wirklich beenden?", "Do you really want to quit the game?"},
    {"Keine Lösung mehr möglich.", "No solution possible any more."},
    {"Für einen Tipp reicht die Zeit nicht mehr.", "A hint costs 25 clock points; there are not enough for one."},
    {"Auf die Schnelle keine Lösung gefunden.", "No quick solution found."},
    {"OK", "OK"},
    {"Ja", "Yes"},
    {"Nein", "No"},
    {"Abbruch", "Cancel"},
    // The dialogs.
    {"Bestenliste löschen", "Clear the high scores"},
    {"„Ł“ kann in der Bestenliste nicht stehen.", "“Ł” cannot be kept in the high-score table."},
    {"Morbix V2.0 - Bestenliste", "Morbix V2.0 - High scores"},
    {"Geräusche", "Sounds"},
    {"Spiel gegen die Zeit", "Play against the clock"},
    {"Edit", "Edit"},
    {"Varnock - Info über ...", "About Morbix"},
    {"Ein Denkspiel aus dem Tollwerk", "A Tollwerk puzzle game"},
    {"Ein Spiel von", "A game by"},
    {"den Morbix-Entwicklern", "the Morbix developers"},
    {"Freie Software unter der MIT-Lizenz,", "Free software under the MIT licence,"},
    {"ihr Wortlaut steht in der Hilfe.", "its full text is in the help."},
    {"Copyright © 2026 die Morbix-Entwickler", "Copyright © 2026 the Morbix developers"},
    {"Fragen, Lob und neue Level bitte an:", "Questions, praise and new levels to:"},
    {"freie Systemressourcen", "free system resources"},
    {"freie GDI-Ressourcen", "free GDI resources"},
    {"freie User-Ressourcen", "free User resources"},
    {"Byte freier Speicher", "bytes of free memory"},
    // The board's descriptions.
    {"Spalte 1, Reihe 1: grünes Dreieck", "Column 1, row 1: green triangle"},
    {"Spalte 2, Reihe 1: leer", "Column 2, row 1: empty"},
    {"Spalte 3, Reihe 1: gesetzter gelber Rahmen", "Column 3, row 1: placed yellow frame"},
    {"Spalte 4, Reihe 1: magentafarbenes Dreieck", "Column 4, row 1: magenta triangle"},
    {"Spalte 5, Reihe 1: gesetztes rotes Band", "Column 5, row 1: placed red band"},
    {"Tipp: magentafarbenes Dreieck auf Spalte 5, Reihe 3", "Hint: magenta triangle on column 5, row 3"},
    // What a screen reader reads: the board's cells and palette, the dialogs' tables and list.
    {"Spalte 1, Reihe 1: leer", "Column 1, row 1: empty"},
    {"Spalte 8, Reihe 8: magentafarbenes Dreieck", "Column 8, row 8: magenta triangle"},
    {"Spalte 8, Reihe 8", "Column 8, row 8"},
    {"Spalte 3, Reihe 2", "Column 3, row 2"},
    {"Figuren", "Pieces"},
    {"rotes Band", "red band"},
    {"blaues Band", "blue band"},
    {"grünes Dreieck", "green triangle"},
    {"magentafarbenes Dreieck", "magenta triangle"},
    {"gelber Rahmen", "yellow frame"},
    {"türkiser Rahmen", "turquoise frame"},
    {"Platz", "Rank"},
    {"Name", "Name"},
    {"Punkte", "Score"},
    {"Level 7: 12 Figuren", "Level 7: 12 pieces"},
    {"Level 8: 0 Figuren", "Level 8: 0 pieces"},
    // The stored-data layers' messages.
    {"Kann /x/kestrum.ini nicht lesen: Zugriff verweigert", "Cannot read /x/kestrum.ini: Permission denied"},
    {"Kann /x/kestrum.ini nicht lesen: Es ist ein Ordner", "Cannot read /x/kestrum.ini: It is a folder"},
    {"Kann /x/kestrum.ini nicht lesen: Es ist keine gewöhnliche Datei", "Cannot read /x/kestrum.ini: It is not a regular file"},
    {"Kann /x/kestrum.ini nicht lesen: Zu viele Ebenen symbolischer Links", "Cannot read /x/kestrum.ini: Too many levels of symbolic links"},
    {"Kann /x/kestrum.ini nicht lesen: Ein- oder Ausgabefehler", "Cannot read /x/kestrum.ini: Input/output error"},
    {"Kann /x/%1.ini nicht lesen: Fehler 28", "Cannot read /x/%1.ini: Error 28"},
    {"Kann nicht nach /x/%2 schreiben", "Cannot write to /x/%2"},
    {"Datei MORBIX.DAT konnte nicht gefunden werden. Programm wird abgebrochen.", "The file MORBIX.DAT could not be found. The program ends."},
    {"'9ä' ist kein gültiger Integerwert", "'9ä' is not a valid integer value"},
    // The help files' titles and the rules' keys section.
    {"Morbix - Spielregeln", "Morbix - Rules"},
    {"Tollwerk - Spiele von Varnock", "Tollwerk - Games by Varnock"},
    {"Spielen mit der Tastatur", "Playing with the keyboard"},
    {"Pfeiltasten", "Arrow keys"},
    {"Pos1", "Home"},
    {"Ende", "End"},
    {"Bild auf", "Page Up"},
    {"Bild ab", "Page Down"},
    {"Leertaste", "Space"},
    {"Eingabe", "Enter"},
    {"Pause", "Pause"},
    {"Tipp", "hint"},
    {"Strg+N", "Ctrl+N"},
    {"F2", "F2"},
    {"F5", "F5"},
    {"Strg+O", "Ctrl+O"},
    {"Strg+H", "Ctrl+H"},
    {"F1", "F1"},
    {"Umschalt+F1", "Shift+F1"},
    {"Strg+Q", "Ctrl+Q"},
    {"Esc", "Esc"},
    {"Tab", "Tab"},
};

// The language of the run, chosen once the application exists, as the game chooses it.
class LanguageEnvironment final : public testing::Environment {
public:
    // GoogleTest calls this from RUN_ALL_TESTS, ahead of the first test, and not while static
    // objects are being initialized.
    void SetUp() override { UseLanguage(SystemLanguage()); }
};
// Initializing this pointer is what registers the environment, before main() starts. GoogleTest
// takes ownership of the object, so it must not be deleted here. Nothing reads the pointer
// afterwards, hence the attribute.
[[maybe_unused]] testing::Environment* const languageEnvironment =
    testing::AddGlobalTestEnvironment(new LanguageEnvironment);

} // namespace

// Walks the table from the top and converts the chosen column from UTF-8. For "Pos1" it returns
// "Home" when the language is "en", and "Pos1" in any other case.
QString expected(const char* german)
{
    for (const Text& t : texts)
        if (std::strcmp(t.de, german) == 0)
            return QString::fromUtf8(CurrentLanguage() == QLatin1String("en") ? t.en : t.de);
    // This failure is not fatal: the calling test is marked as failed but runs on, so one run can
    // report several absent rows.
    ADD_FAILURE() << "no expected text for \"" << german << "\"";
    // The caller still gets a usable text to compare with. In a German run that comparison may
    // well succeed, yet the test stays failed because of the line above.
    return QString::fromUtf8(german);
}
