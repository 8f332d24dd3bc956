// The high-score dialog driven through its real window over a real settings file.
#include "platform/Label.h"
#include "ExpectedTexts.h"
#include "ui/HighscoreDlg.h"

#include "data/ErrorReporter.h"
#include "data/Scrambler.h"
#include "data/SettingsFile.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalSteps.h"
#include "support/RecordingErrors.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {


// Gives a test its own temporary settings file and the parts a dialog needs. The dialog reads the
// table while it is being constructed, so a test fills the file with store, storeRow or
// storeScores first and calls makeDialog after that. The stored and storedRow helpers then read
// the file back, independently of what the dialog shows.
class HighscoreDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // settings pointer.
        ASSERT_TRUE(home.isValid());
        // Lookups that follow XDG_CONFIG_HOME land in the temporary directory instead of the
        // user's configuration. The variable belongs to the whole process, so each SetUp points it
        // at the new directory.
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        path = (home.path() + QStringLiteral("/kestrum.ini")).toStdString();
        settings = std::make_unique<TSettingsFile>(path);
        QPixmap red(32, 32);
        // One solid colour lets a test recognise the icon on the form by a single pixel.
        red.fill(Qt::red);
        icon = QIcon(red);
    }

    // Writes the value as it stands. Table rows have to go through storeRow, which scrambles them
    // first; the plain "player" key, the last name entered, is stored unscrambled.
    void store(const std::string& key, const std::string& value)
    {
        settings->Ini().writeValue(SettingsSection, key, value);
    }
    std::string stored(const std::string& key) const
    {
        return TSettingsReader(*settings).ReadString(SettingsSection, key, "");
    }

    // Row i of the stored table as the game writes it: scrambled "score,name".
    void storeRow(int i, const std::string& text)
    {
        // The text is not checked, so a test can also plant a broken row. storeRow(2, "x1,Bob")
        // ends up under the key "player2".
        store("player" + std::to_string(i), scrambler.Scramble(text));
    }
    // Names a row after its index at this moment, so the name still tells where a row came from
    // once a new result has pushed it down. Rows beyond the vector are not touched: in a fresh
    // file they stay absent and the dialog fills them with its defaults.
    void storeScores(const std::vector<int>& scores)
    {
        for (int i = 0; i < int(scores.size()); ++i)
            storeRow(i, std::to_string(scores[i]) + ",Row" + std::to_string(i));
    }
    // The inverse of storeRow: the result is readable "score,name" text, with the name in the
    // file's byte encoding rather than UTF-8.
    std::string storedRow(int i) const
    {
        return scrambler.Unscramble(stored("player" + std::to_string(i)));
    }
    // Gives the raw bytes, for checking that nothing at all was written. An unreadable file gives
    // an empty string, so a before-and-after comparison means something only once the test has
    // stored rows.
    std::string fileText() const
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    // The dialog shares the fixture's scrambler, so rows written by either side can be read by the
    // other, and its errors arrive in reporter.messages.
    std::unique_ptr<THighscoreDlg> makeDialog()
    {
        return std::make_unique<THighscoreDlg>(icon, *settings, scrambler, reporter);
    }

    // A label that doesn't exist yields a visible placeholder, so the comparison fails with a
    // readable message instead of a null pointer crash.
    static QString caption(const THighscoreDlg& dlg, const QString& name)
    {
        const auto* l = dlg.findChild<TLabel*>(name);
        return l ? l->caption() : QStringLiteral("<missing>");
    }
    static QString pla(const THighscoreDlg& dlg, int i) { return caption(dlg, QStringLiteral("pla%1").arg(i)); }
    static QString sco(const THighscoreDlg& dlg, int i) { return caption(dlg, QStringLiteral("sco%1").arg(i)); }

    static void typeName(THighscoreDlg& dlg, const QString& name)
    {
        // The click gives the field the focus and selectAll marks the old text, so the first
        // accepted character replaces it. An empty name would send no keys and leave the old text
        // standing.
        QTest::mouseClick(dlg.Edit1, Qt::LeftButton);
        dlg.Edit1->selectAll();
        // Key by key, as typed; QTest::keyClicks knows no umlauts.
        for (const QChar ch : name) {
            // The line edit takes the character from the event's text, so the key code need not
            // match. One event carries one UTF-16 unit, which is enough for the names used here
            // but would split a character outside the basic plane.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(dlg.Edit1, &press);
            QCoreApplication::sendEvent(dlg.Edit1, &release);
        }
    }

    // Declared first and therefore destroyed last: the directory is removed after the settings
    // object that works on a file inside it.
    QTemporaryDir home;
    std::string path;
    std::unique_ptr<TSettingsFile> settings;
    TEntryScrambler scrambler = InitScrambler("", HighScoreKey);
    RecordingErrors reporter;
    QIcon icon;
};

TEST_F(HighscoreDialog, CreateBuildsTheFormAndTheLabelsFromTheStoredTable)
{
    store("player", "Anna");
    storeScores({900, 800, 700});
    auto dlg = makeDialog();
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(dlg->windowTitle(), expected("Morbix V2.0 - Bestenliste"));
    EXPECT_EQ(dlg->size(), QSize(362, 334));
    EXPECT_EQ(dlg->ClearBox->text(), expected("Bestenliste löschen"));
    // The dialog is not on screen yet, so isVisible would be false in any case. isVisibleTo asks
    // whether the field would appear together with the dialog.
    EXPECT_FALSE(dlg->Edit1->isVisibleTo(dlg.get()));
    EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("Anna"));
    EXPECT_EQ(dlg->Image2->pixmap().toImage().pixel(16, 16), qRgb(255, 0, 0));

    for (int i = 0; i < 10; ++i) {
        const auto* num = dlg->findChild<TLabel*>(QStringLiteral("num%1").arg(i));
        const auto* player = dlg->findChild<TLabel*>(QStringLiteral("pla%1").arg(i));
        const auto* score = dlg->findChild<TLabel*>(QStringLiteral("sco%1").arg(i));
        ASSERT_TRUE(num && player && score) << i;
        EXPECT_EQ(num->caption(), QString::number(i + 1) + QStringLiteral(".   "));
    }
    EXPECT_EQ(pla(*dlg, 0), QStringLiteral("Row0"));
    EXPECT_EQ(sco(*dlg, 2), QStringLiteral("700"));
    // Three rows were stored; from index 3 on the table shows the default name and a score of 0.
    EXPECT_EQ(pla(*dlg, 3), QStringLiteral("Mr. Tazmo"));
    EXPECT_EQ(sco(*dlg, 9), QStringLiteral("0"));

    // The number labels are right-aligned: "10.   " ends where "1.   " ends (give or take
    // the half pixel of letter spacing).
    dlg->show();
    // The crop covers the number column: ten rows of 21 pixels, starting at y = 20. The image is
    // in device pixels, so the coordinates below are multiplied by the pixel ratio.
    const QImage shot = dlg->grab(QRect(20, 20, 40, 21 * 10)).toImage();
    const int dpr = int(shot.devicePixelRatio());
    // Walks the columns from right to left and returns the first one with a dark pixel within the
    // given row, which is where its text ends. A row without dark pixels gives -1.
    auto rightmostInk = [&](int row) {
        for (int x = shot.width() - 1; x >= 0; --x)
            for (int y = 21 * dpr * row; y < 21 * dpr * (row + 1); ++y)
                if (qGray(shot.pixel(x, y)) < 100)
                    return x;
        return -1;
    };
    // The text of row 0 has to end in the right half of the 40 pixel crop. This also catches the
    // -1 of an empty row, which would otherwise let two blank rows pass as aligned.
    EXPECT_GT(rightmostInk(0), 20 * dpr);
    EXPECT_NEAR(rightmostInk(0), rightmostInk(9), dpr);
    dlg->hide();
}

TEST_F(HighscoreDialog, AConversionErrorIsReportedAndTheDialogStillComesUp)
{
    storeScores({900, 800});
    storeRow(2, "x1,Bob");
    storeRow(3, "600,Carl");
    auto dlg = makeDialog();
    ASSERT_EQ(reporter.messages.size(), 1u);
    // The message carries the text that failed to convert, "x1", not the whole row. The name of
    // that row is still taken over, and its score becomes 0.
    EXPECT_EQ(reporter.messages[0], (TMessage{TMessageCode::NotAnInteger, "x1", 0}));
    EXPECT_EQ(pla(*dlg, 1), QStringLiteral("Row1"));
    EXPECT_EQ(pla(*dlg, 2), QStringLiteral("Bob"));
    EXPECT_EQ(sco(*dlg, 2), QStringLiteral("0"));
    // The rows show what was loaded, however far the load went.
    EXPECT_EQ(pla(*dlg, 3), QString::fromStdString(dlg->table().Entries[3].Name));
    // The steps are handed over before ShowModal because that call returns only after the dialog
    // has closed. They must end by closing it.
    whenShown(*dlg, [&] { QTest::mouseClick(dlg->OKBtn, Qt::LeftButton); });
    dlg->ShowModal(0, 0);
}

TEST_F(HighscoreDialog, APlacedResultGetsTheRedEditBoxOverItsRowAndOkStoresTheTypedName)
{
    // A new 400 goes below the two equal scores, so it takes index 3. Row3 with 300 moves to index
    // 4, and the former Row9 drops off the end.
    storeScores({500, 400, 400, 300, 0, 0, 0, 0, 0, 0});
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        EXPECT_EQ(dlg->pendingRank(), 3);
        EXPECT_TRUE(dlg->Edit1->isVisible());
        // Rows are 21 pixels apart from y = 20, so row 3 gives 20 + 3 * 21 = 83.
        EXPECT_EQ(dlg->Edit1->geometry(), QRect(60, 83, 190, 15));
        EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("Mr. Tazmo"));
        EXPECT_FALSE(dlg->Edit1->hasFrame());
        EXPECT_EQ(dlg->Edit1->palette().color(QPalette::Text), QColor(255, 0, 0));
        // The result is already in the table under the default name while the player types; OK
        // then replaces the name.
        EXPECT_EQ(pla(*dlg, 3), QStringLiteral("Mr. Tazmo"));
        EXPECT_EQ(sco(*dlg, 3), QStringLiteral("400"));
        EXPECT_EQ(sco(*dlg, 4), QStringLiteral("300"));
        EXPECT_EQ(pla(*dlg, 4), QStringLiteral("Row3"));
        typeName(*dlg, QStringLiteral("Jörg Müßig"));
        QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    });
    dlg->ShowModal(400, 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->Edit1->isVisibleTo(dlg.get()));
    EXPECT_EQ(pla(*dlg, 3), QStringLiteral("Jörg Müßig"));
    // The file holds Windows-1252 bytes.
    EXPECT_EQ(stored("player"), "J\xF6rg M\xFC\xDFig");
    EXPECT_EQ(storedRow(3), "400,J\xF6rg M\xFC\xDFig");
    EXPECT_EQ(storedRow(4), "300,Row3");
    EXPECT_EQ(storedRow(9), "0,Row8");

    // The next run reads the name back and offers it for the next result.
    auto next = makeDialog();
    EXPECT_EQ(pla(*next, 3), QStringLiteral("Jörg Müßig"));
    EXPECT_EQ(next->Edit1->text(), QStringLiteral("Jörg Müßig"));
}

// A character the table cannot keep is refused as it is typed, and told beside the field
// for a while, as text and to a screen reader; nothing else of the dialog changes.
TEST_F(HighscoreDialog, ARefusedCharacterIsToldBesideTheNameField)
{
    // Rank 3 lets the note expire by itself, rank 9 closes the dialog while the note is still up.
    // Rank 9 is also the last row, where the note must still fit inside the frame.
    for (const int rank : {3, 9}) {
        SCOPED_TRACE(rank);
        std::vector<int> scores = {500, 400, 400, 300, 200, 100, 90, 80, 70, 60};
        // Resets the ten rows for the second round, since the first one saved its result. The name
        // "ukasz" saved under "player" stays, and typeName overwrites it in the field.
        storeScores(scores);
        auto dlg = makeDialog();
        whenShown(*dlg, [&] {
            ASSERT_EQ(dlg->pendingRank(), rank);
            std::vector<QString> before;
            for (int i = 0; i < 10; ++i)
                before.push_back(pla(*dlg, i) + "|" + sco(*dlg, i));
            EXPECT_FALSE(dlg->RefusedNote->isVisible());

            // ë exists in Windows-1252, so the name is accepted and no note may appear.
            typeName(*dlg, QStringLiteral("Zoë"));
            EXPECT_FALSE(dlg->RefusedNote->isVisible()) << "what the table keeps is not told";
            typeName(*dlg, QStringLiteral("Łukasz"));
            // The letters after Ł are accepted, and the first of them replaces the selected old
            // name. The note must survive that further typing.
            EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("ukasz"));
            ASSERT_TRUE(dlg->RefusedNote->isVisible());
            const QString told = expected("„Ł“ kann in der Bestenliste nicht stehen.");
            EXPECT_EQ(dlg->RefusedNote->text(), told);
            // Beside the field, whole, within the table's frame.
            const QRect note = dlg->RefusedNote->geometry();
            EXPECT_EQ(note.left(), dlg->Edit1->geometry().left());
            EXPECT_TRUE(note.top() > dlg->Edit1->geometry().bottom() || note.bottom() < dlg->Edit1->geometry().top());
            EXPECT_TRUE(dlg->Bevel1->geometry().contains(note));
            EXPECT_LE(dlg->RefusedNote->fontMetrics().horizontalAdvance(told), note.width());
            // Heard: the note's own text, and the field the player types in describes it.
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dlg->Edit1);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(QAccessible::Description), told);
            QAccessibleInterface* label = QAccessible::queryAccessibleInterface(dlg->RefusedNote);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(QAccessible::Name), told);
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(pla(*dlg, i) + "|" + sco(*dlg, i), before[size_t(i)]) << i;
            EXPECT_FALSE(dlg->ClearBox->isChecked());
            EXPECT_EQ(dlg->focusWidget(), dlg->Edit1);

            // Briefly: it goes by itself, and the field's description with it; the close
            // takes it along at once.
            if (rank == 9) {
                QTest::keyClick(dlg->Edit1, Qt::Key_Return);
                EXPECT_FALSE(dlg->RefusedNote->isVisibleTo(dlg.get()));
                // Leaves only the steps, not the test: ShowModal returns below and the stored name
                // is still checked.
                return;
            }
            // qWaitFor keeps the event loop running so that the note can time out. The extra five
            // seconds are slack for a slow machine; the wait ends as soon as the note is gone.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->RefusedNote->isVisible(); },
                                        THighscoreDlg::RefusedNoteMs + 5000));
            EXPECT_TRUE(field->text(QAccessible::Description).isEmpty());
            QTest::keyClick(dlg->Edit1, Qt::Key_Return);
        });
        // 65 lies between 70 and 60 and takes index 9; 350 lies between 400 and 300 and takes
        // index 3.
        dlg->ShowModal(rank == 9 ? 65 : 350, 1);
        EXPECT_EQ(pla(*dlg, rank), QStringLiteral("ukasz"));
    }
}

TEST_F(HighscoreDialog, AResultAtRow9ChangesOnlyRow9)
{
    storeScores({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        EXPECT_EQ(dlg->Edit1->geometry().top(), 209);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(pla(*dlg, i), QStringLiteral("Row%1").arg(i));
        EXPECT_EQ(sco(*dlg, 9), QStringLiteral("150"));
        typeName(*dlg, QStringLiteral("Neun"));
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    dlg->ShowModal(150, 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(storedRow(i), std::to_string(1000 - 100 * i) + ",Row" + std::to_string(i));
    EXPECT_EQ(storedRow(9), "150,Neun");
}

TEST_F(HighscoreDialog, AResultThatDoesNotPlaceShowsNothing)
{
    storeScores({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    auto dlg = makeDialog();
    const std::string before = fileText();
    bool shown = false;
    // A safety net: should a call open the dialog after all, the timer fires inside its modal
    // loop, records that and closes it, so the test fails instead of hanging. Otherwise it fires
    // in processEvents below and finds the dialog hidden.
    QTimer::singleShot(0, dlg.get(), [&] {
        shown = dlg->isVisible();
        dlg->done(0);
    });
    // 100 only equals the last row, and a tie does not displace an older entry.
    for (int score : {100, 50, 0, -7})
        dlg->ShowModal(score, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    // -1 means that no row is waiting for a name.
    EXPECT_EQ(dlg->pendingRank(), -1);
    EXPECT_EQ(dlg->table().Entries[9].Score, 100);
    EXPECT_EQ(sco(*dlg, 9), QStringLiteral("100"));
    EXPECT_EQ(fileText(), before);
}

TEST_F(HighscoreDialog, OkWithClearBoxTickedClearsEverythingAndDropsTheTypedName)
{
    store("player", "Anna");
    storeScores({500, 400});
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        typeName(*dlg, QStringLiteral("Bob"));
        QTest::mouseClick(dlg->ClearBox, Qt::LeftButton);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    // 450 takes index 1 and "Bob" is typed for it, but the ticked box wins: the new result is
    // wiped with the rest, and the remembered name "Anna" falls back to the default.
    dlg->ShowModal(450, 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pla(*dlg, i), QStringLiteral("Mr. Tazmo"));
        EXPECT_EQ(sco(*dlg, i), QStringLiteral("0"));
        EXPECT_EQ(storedRow(i), "0,Mr. Tazmo");
    }
    EXPECT_EQ(stored("player"), "Mr. Tazmo");
    EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("Mr. Tazmo"));
    EXPECT_EQ(dlg->pendingRank(), -1);

    // The box is unticked at the next showing.
    whenShown(*dlg, [&] {
        EXPECT_FALSE(dlg->ClearBox->isChecked());
        dlg->close();
    });
    dlg->ShowModal(0, 0);
}

TEST_F(HighscoreDialog, ClosingWithoutOkSavesNothingAndTheNextOkTakesTheTypedName)
{
    storeScores({500, 400, 400, 300});
    auto dlg = makeDialog();
    const std::string before = fileText();
    whenShown(*dlg, [&] {
        typeName(*dlg, QStringLiteral("Bob"));
        dlg->close();
    });
    dlg->ShowModal(350, 1);
    EXPECT_EQ(fileText(), before);
    // The result stays in the dialog's table although the file is unchanged. The row goes on
    // waiting for its name until an OK.
    EXPECT_EQ(dlg->table().Entries[3].Score, 350);

    // View mode: the edit box is still over its row with the typed text.
    whenShown(*dlg, [&] {
        EXPECT_TRUE(dlg->Edit1->isVisible());
        EXPECT_EQ(dlg->Edit1->geometry().top(), 83);
        EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("Bob"));
        // The window's close command closes it without saving.
        dlg->close();
    });
    dlg->ShowModal(0, 0);
    EXPECT_EQ(fileText(), before);
    // Esc in the table is its only button, OK.
    whenShown(*dlg, [&] { QTest::keyClick(dlg->focusWidget(), Qt::Key_Escape); });
    dlg->ShowModal(0, 0);
    EXPECT_EQ(dlg->result(), mrOk);

    whenShown(*dlg, [&] { QTest::mouseClick(dlg->OKBtn, Qt::LeftButton); });
    dlg->ShowModal(0, 0);
    EXPECT_EQ(pla(*dlg, 3), QStringLiteral("Bob"));
    EXPECT_EQ(storedRow(3), "350,Bob");
    EXPECT_EQ(stored("player"), "Bob");
}

TEST_F(HighscoreDialog, ANewResultMovesTheOpenEditBoxAndResetsItsText)
{
    store("player", "Anna");
    storeScores({500, 400, 400, 300});
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        typeName(*dlg, QStringLiteral("Bob"));
        dlg->close();
    });
    dlg->ShowModal(350, 1);
    whenShown(*dlg, [&] {
        // 900 beats the top score, so the waiting row moves from 3 to 0 and the 350 slides down to
        // index 4.
        EXPECT_EQ(dlg->pendingRank(), 0);
        EXPECT_EQ(dlg->Edit1->geometry().top(), 20);
        EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("Anna"));
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    dlg->ShowModal(900, 1);
    EXPECT_EQ(storedRow(0), "900,Anna");
    // "Bob" was never confirmed, so the older result keeps the name it was entered with, the
    // stored "Anna".
    EXPECT_EQ(storedRow(4), "350,Anna");
}

TEST_F(HighscoreDialog, ViewModeOkWritesTheSameTableAgain)
{
    store("player", "Anna");
    storeScores({500, 400, 300});
    std::vector<std::string> before;
    // Keeps the scrambled strings as stored, so the comparison after OK covers the exact file
    // contents and not just the readable text.
    for (int i = 0; i < 3; ++i)
        before.push_back(stored("player" + std::to_string(i)));
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        // Nothing names a first control, so the focus is on the check box, and Enter means OK.
        EXPECT_EQ(dlg->focusWidget(), dlg->ClearBox);
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
    });
    dlg->ShowModal(0, 0);
    EXPECT_EQ(stored("player"), "Anna");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stored("player" + std::to_string(i)), before[i]);
    // Saving writes the default rows too, which were absent from the file before.
    EXPECT_EQ(storedRow(3), "0,Mr. Tazmo");
    EXPECT_EQ(pla(*dlg, 0), QStringLiteral("Row0"));
}

TEST_F(HighscoreDialog, TypedNamesAreCutTo255CharactersAndUnknownCharactersBecomeQuestionMarks)
{
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        EXPECT_EQ(dlg->Edit1->maxLength(), 255);
        // setText gets past the refusal that typed characters meet, so this reaches the conversion
        // on saving. 7 + 300 = 307 characters are cut to 255, and Ł becomes a single "?".
        dlg->Edit1->setText(QStringLiteral("Łukasz ") + QString(300, QLatin1Char('x')));
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    dlg->ShowModal(10, 1);
    const std::string name = dlg->table().Entries[0].Name;
    ASSERT_EQ(name.size(), 255u);
    EXPECT_EQ(name.substr(0, 8), "?ukasz x");
    EXPECT_EQ(dlg->table().PlayerName, name);
}

// The field takes, as they are typed, only characters the file can keep: what shows is what is
// stored, and what is stored is the next default.
TEST_F(HighscoreDialog, TheNameFieldRefusesCharactersTheFileCannotHold)
{
    auto dlg = makeDialog();
    whenShown(*dlg, [&] {
        // Typed one by one: Ł, Ω, μ, έ, γ, α and 李 are refused, the rest kept (€ and ß too).
        typeName(*dlg, QStringLiteral("Łukasz Ωμέγα 李 €ß"));
        // The three blanks are the spaces around the refused words: one after "ukasz", one after
        // the Greek word and one after 李.
        EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("ukasz   €ß"));
        // Pasted at once: refused as a whole, the field as it was.
        dlg->Edit1->insert(QStringLiteral("Łx"));
        EXPECT_EQ(dlg->Edit1->text(), QStringLiteral("ukasz   €ß"));
        QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    });
    dlg->ShowModal(10, 1);
    EXPECT_EQ(pla(*dlg, 0), QStringLiteral("ukasz   €ß"));
    // In Windows-1252 € is the byte 80 and ß the byte DF, both in hex.
    EXPECT_EQ(stored("player"), "ukasz   \x80\xDF");
    EXPECT_EQ(makeDialog()->Edit1->text(), QStringLiteral("ukasz   €ß"));
}

// Two copies of the game, each with its table open: both names stay, and the copy that saves
// last shows the other's name too.
TEST_F(HighscoreDialog, TwoCopiesWithTheTableOpenKeepBothNames)
{
    storeScores({900, 800});
    // A second settings object on the same path stands for the other copy. Both dialogs are built
    // before either saves, so bob's table was loaded without Alice's result.
    TSettingsFile otherFile(path);
    auto alice = makeDialog();
    THighscoreDlg bob(icon, otherFile, scrambler, reporter);
    // Capturing by reference is fine here, because ShowModal runs the steps before enter returns.
    auto enter = [&](THighscoreDlg& dlg, int32_t score, const QString& name) {
        whenShown(dlg, [&] {
            typeName(dlg, name);
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        dlg.ShowModal(score, 1);
    };
    enter(*alice, 500, QStringLiteral("Alice"));
    enter(bob, 600, QStringLiteral("Bob"));
    // Saving has to merge with what the file holds by then: 600 goes below 800, and Alice's 500
    // follows it instead of being overwritten.
    EXPECT_EQ(storedRow(2), "600,Bob");
    EXPECT_EQ(storedRow(3), "500,Alice");
    EXPECT_EQ(pla(bob, 3), QStringLiteral("Alice"));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(HighscoreDialog, AFailedWriteIsReportedAndTheDialogStillCloses)
{
    // A settings path below a plain file can't be written, not even by root.
    QFile blocker(home.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The file only has to exist. With a plain file in the place of a directory, the path below it
    // cannot be created.
    blocker.close();
    const std::string badPath = (home.path() + QStringLiteral("/blocker/kestrum.ini")).toStdString();
    TSettingsFile unwritable(badPath);
    THighscoreDlg dlg(icon, unwritable, scrambler, reporter);
    whenShown(dlg, [&] {
        typeName(dlg, QStringLiteral("Eva"));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    dlg.ShowModal(10, 1);
    EXPECT_FALSE(dlg.isVisible());
    // Exactly one message: loading from the missing file reports nothing, the failed save does.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], (TMessage{TMessageCode::CannotWrite, badPath, 0}));
    // The typed name stays in the table and on the label even though it did not reach the disk.
    EXPECT_EQ(dlg.table().Entries[0].Name, "Eva");
    EXPECT_EQ(pla(dlg, 0), QStringLiteral("Eva"));
}

} // namespace
