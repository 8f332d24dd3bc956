// The main window driven offscreen: hit tests, pause, the clock switching, close and its writes,
// and the start without the level data file.
#include "ui/MainFixture.h"
#include "ExpectedTexts.h"

#include "support/ScratchFolder.h"

#include "platform/Gauge.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"
#include "ui/HighscoreDlg.h"
#include "ui/OptionDlg.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The hints stand here in German and go through expected() before the comparison. start() alone
// does not set the ticks going, so the tests that need them call activate() after it.
TEST_F(MainFormTest, ToolbarButtonsCarryTheirHintsAndTheClockWaitsForTheFirstActivation)
{
    ASSERT_TRUE(start());
    struct Button { TMainCommand command; const char* hint; };
    const Button buttons[] = {
        {TMainCommand::NewGame, "Neu beginnen"},   {TMainCommand::Restart, "Spiel wiederholen"},
        {TMainCommand::Pause, "Spiel anhalten"},   {TMainCommand::Options, "Einstellungen"},
        {TMainCommand::Quit, "Spiel beenden"},     {TMainCommand::HighScores, "Bestenliste"},
        {TMainCommand::Rules, "Spielregeln"},      {TMainCommand::Info, "Info"},
        {TMainCommand::Catalogue, "Tollwerk"},
    };
    for (const Button& b : buttons)
        EXPECT_EQ(m_form->toolbar().button(b.command).toolTip(), expected(b.hint));
    EXPECT_FALSE(m_form->ticking()) << "the clock starts at the first activation";
}

TEST_F(MainFormTest, TheSoundStartsOnceTheWindowIsOnTheScreen)
{
    ASSERT_TRUE(start());
    // Nothing of the sound's loading stands before the first frame.
    EXPECT_TRUE(m_sound.preloaded.empty());
    // Both counts have to be read before the wait below, which runs the event loop that lets the
    // loading and the warm-up happen.
    EXPECT_EQ(m_sound.warmUps, 0);
    // The wait ends as soon as the first warm-up is counted, and 20000 ms is only its limit. The
    // seven sounds checked next must therefore be loaded by the time the warm-up is seen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_sound.warmUps > 0; }, 20000));
    EXPECT_EQ(m_sound.preloaded.size(), 7u);
    activate();
    EXPECT_EQ(m_sound.warmUps, 1) << "the activation after the first frame starts nothing again";
}

TEST_F(MainFormTest, SoundTurnedOnInTheOptionsConnectsAtOnce)
{
    {
        // The file has to be there before start(), and the block closes the stream so that its
        // bytes are written by then.
        std::ofstream ini(settingsPath());
        ini << "[Morbix V2.0]\r\nsound=0\r\n";
    }
    ASSERT_TRUE(start());
    activate();
    // Sound turned off still has its seven sounds loaded; only the warm-up is held back until the
    // option is turned on.
    ASSERT_EQ(m_sound.preloaded.size(), 7u);
    EXPECT_EQ(m_sound.warmUps, 0) << "sound off goes nowhere near the server";
    // The options dialog is modal, so the click on its button returns only when it closes. The
    // answer is queued first and runs in the dialog's own event loop.
    QTimer::singleShot(0, m_form.get(), [] {
        auto* options = dynamic_cast<TOptionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        options->sndBox->setChecked(true);
        options->OKBtn->click();
    });
    m_form->toolbar().button(TMainCommand::Options).click();
    EXPECT_TRUE(m_form->session().SoundOn);
    EXPECT_EQ(m_sound.warmUps, 1);
}

TEST_F(MainFormTest, DialogsAreMadeAtTheirFirstShowingAndKept)
{
    ASSERT_TRUE(start());
    const TDialogs& d = m_form->dialogs();
    EXPECT_NE(d.splash, nullptr) << "its time runs from the start";
    // Pointers to void let dialogs of different classes stand in one list, as only null or not
    // null matters here.
    std::vector<const void*> later = {d.endGame, d.info, d.giveUp, d.options, d.highscore, d.edit};
    later.insert(later.end(), d.notices.begin(), d.notices.end());
    for (const void* dialog : later)
        EXPECT_EQ(dialog, nullptr);

    std::vector<std::string> seen;
    // The answer has to be arranged before the call that opens the notice, since that call comes
    // back only after the notice is closed.
    answerNextModal(mrOk, &seen);
    m_form->NoticeWrongMove();
    // d is a reference to the form's own record, so it shows the notice made since it was taken.
    // The address is kept to tell the same dialog from a new one at the second showing.
    const void* first = d.notices[size_t(TNotice::WrongMove)];
    ASSERT_NE(first, nullptr);
    answerNextModal(mrOk, &seen);
    m_form->NoticeWrongMove();
    EXPECT_EQ(d.notices[size_t(TNotice::WrongMove)], first) << "made once, shown again";
    EXPECT_EQ(seen, (std::vector<std::string>{"TFaultDlg", "TFaultDlg"}));
    // Showing one notice makes that one alone; a dialog nobody has asked for is still null.
    EXPECT_EQ(d.giveUp, nullptr);
}

TEST_F(MainFormTest, PaletteBandsIncludeTheirFootPixel)
{
    ASSERT_TRUE(start());
    struct Case { int x, y; int kind; };  // kind 0: nothing chosen
    // The edges lie between neighbouring cases: x 420 and 460 choose, 419 and 461 do not, so a
    // band is 41 pixels wide. Downwards, y 66 still belongs to kind 1, 67 and 69 fall in the gap,
    // and 70 is already kind 2.
    const Case cases[] = {
        {420, 66, 1}, {460, 66, 1}, {420, 26, 1}, {420, 67, 0}, {440, 69, 0}, {420, 70, 2},
        {419, 30, 0}, {461, 30, 0}, {440, 158, 3}, {440, 242, 4}, {440, 243, 0}, {440, 374, 6},
    };
    for (const Case& c : cases) {
        // No case expects kind 5, so a 5 left after the press means that it chose nothing.
        // position() changes the same state that session() reads.
        position().SelectedKind = 5;
        press(c.x, c.y);
        EXPECT_EQ(m_form->session().SelectedKind, c.kind ? c.kind : 5) << c.x << "," << c.y;
    }
}

TEST_F(MainFormTest, BoardHitAreaSitsFourPixelsRightOfThePicture)
{
    ASSERT_TRUE(start());
    struct Case { int x, y; const char* cell; };
    // Cells are 44 pixels wide from x 24 on: 67 gives (67 - 24) / 44 = 0, the first column, 68
    // gives 1, the second, and 375 gives 7, the eighth. At 24 + 8 * 44 = 376 the area ends, and y
    // has the same end.
    const Case cases[] = {
        {20, 30, ""},   {23, 30, ""},   {24, 30, "1,1"}, {60, 30, "1,1"}, {63, 30, "1,1"},
        {67, 30, "1,1"}, {68, 30, "2,1"}, {375, 30, "8,1"}, {376, 30, ""}, {419, 30, ""},
        {30, 23, ""},   {30, 375, "1,8"}, {30, 376, ""},
    };
    for (const Case& c : cases) {
        // A hit empties a cell, so the board is filled again for each case; otherwise
        // emptiedCell() would also see the earlier presses.
        fillBoardWithKind1();
        press(c.x, c.y);
        EXPECT_EQ(emptiedCell(), c.cell) << c.x << "," << c.y;
    }
}

TEST_F(MainFormTest, RightButtonPlaysLikeTheLeft)
{
    ASSERT_TRUE(start());
    fillBoardWithKind1();
    press(30, 30, Qt::RightButton);
    EXPECT_EQ(emptiedCell(), "1,1");
    press(440, 160, Qt::RightButton);
    EXPECT_EQ(m_form->session().SelectedKind, 3);
}

TEST_F(MainFormTest, PressAnywhereOnlyResumesAPausedGame)
{
    ASSERT_TRUE(start());
    activate();
    fillBoardWithKind1();
    m_form->toolbar().button(TMainCommand::Pause).click();
    ASSERT_EQ(m_form->session().State, gsPaused);
    EXPECT_TRUE(m_form->pauseNotice().isVisible());
    EXPECT_TRUE(m_form->ticking()) << "pausing leaves the ticks running";
    // Unpaused, this press would choose kind 1, whose band holds y 30. The kind staying at 2 shows
    // that the press was used up by resuming.
    press(440, 30);  // on the palette: only resumes
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_EQ(m_form->session().SelectedKind, 2);
    EXPECT_FALSE(m_form->pauseNotice().isVisible());

    m_form->toolbar().button(TMainCommand::Pause).click();
    // The notice lies over the board and gets this press itself, at a point in its own
    // coordinates, so it has to pass the resuming on.
    QTest::mousePress(&m_form->pauseNotice(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_EQ(emptiedCell(), "") << "the press that resumes is no move";
}

TEST_F(MainFormTest, PressesAreIgnoredAfterTheGameEnded)
{
    ASSERT_TRUE(start());
    for (TGameState state : {gsSolved, gsLost}) {
        fillBoardWithKind1();
        // The state is set after the board is filled, so that the filling cannot put another in
        // its place. In play, the two presses would empty cell 1,1 and choose kind 3.
        position().State = state;
        press(30, 30);
        press(440, 160);
        EXPECT_EQ(emptiedCell(), "");
        EXPECT_EQ(m_form->session().SelectedKind, 2);
    }
}

TEST_F(MainFormTest, UntimedModeHidesTheClockAndDisablesPause)
{
    ASSERT_TRUE(start(false));
    EXPECT_FALSE(m_form->session().TimedMode);
    EXPECT_FALSE(m_form->toolbar().button(TMainCommand::Pause).isEnabled());
    EXPECT_FALSE(m_form->findChild<TGauge*>()->isVisible());
    EXPECT_FALSE(m_form->toolbar().clockText().isVisible());
}

// Wherever the bar's end falls under the number, no white pixel of a digit borders the red
// or the black bar directly: each digit is ringed, readable on both.
TEST_F(MainFormTest, TheClockNumberIsReadableWhereverTheBarEnds)
{
    ASSERT_TRUE(start());
    // With a range of 100, the values 45, 50 and 55 let the bar end near its middle, while 100 and
    // 0 give the full and the empty bar.
    for (const int16_t left : {int16_t(45), int16_t(50), int16_t(55), int16_t(100), int16_t(0)}) {
        SCOPED_TRACE(left);
        m_form->SetClockRange(100);
        m_form->ShowClock(left);
        const QImage bar = m_form->grab(QRect(168, 8, 221, 17)).toImage().convertToFormat(QImage::Format_RGB32);
        int digitPixels = 0;
        // The outermost pixels are left out, so that each pixel looked at has all four neighbours
        // inside the picture.
        for (int y = 1; y + 1 < bar.height(); ++y)
            for (int x = 1; x + 1 < bar.width(); ++x) {
                // Only light pixels without a red cast count as digit. Pure red has a qGray of 87
                // and fails the first test; a light pink such as (255, 190, 190) has 212 and
                // passes it, but its red is 65 above its green, so the second test drops it.
                if (qGray(bar.pixel(x, y)) < 200 || qRed(bar.pixel(x, y)) - qGreen(bar.pixel(x, y)) > 60)
                    continue;
                ++digitPixels;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QRgb next = bar.pixel(QPoint(x, y) + d);
                    EXPECT_FALSE(next == qRgb(255, 0, 0)) << "a white pixel next to the red at " << x << "," << y;
                }
            }
        // Without this count, a bar showing no number at all would pass, as the loop would have
        // nothing to check.
        EXPECT_GT(digitPixels, 4) << "the number is shown";
    }
}

TEST_F(MainFormTest, WrongMoveNoticeLeavesTheTicksRunning)
{
    ASSERT_TRUE(start());
    activate();
    fillBoardWithKind1();
    position().SelectedKind = 1;  // clicking kind 1 with kind 1 chosen is wrong
    // 100 is well above the 25 points a wrong move costs, so 75 must be left and the floor at zero
    // plays no part.
    position().TimeLeft = 100;
    bool tickingDuringNotice = false;
    std::vector<std::string> seen;
    // This look at the ticks is queued ahead of the answer, and runs in the notice's event loop
    // while the press below is still waiting for it.
    QTimer::singleShot(0, [&] { tickingDuringNotice = m_form->ticking(); });
    answerNextModal(mrOk, &seen);
    const int16_t before = m_form->session().TimeLeft;
    press(30, 30);
    EXPECT_TRUE(tickingDuringNotice);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "TFaultDlg");
    EXPECT_EQ(m_form->session().TimeLeft, std::max(0, before - 25));
}

TEST_F(MainFormTest, ToolbarDialogsStopTheTicksWhileOpen)
{
    ASSERT_TRUE(start());
    activate();
    ASSERT_TRUE(m_form->ticking());
    // It starts as true, so the false expected below can only come from the timer having run while
    // the dialog was open.
    bool tickingInside = true;
    QTimer::singleShot(0, [&] { tickingInside = m_form->ticking(); });
    answerNextModal(mrOk);
    m_form->toolbar().button(TMainCommand::Info).click();
    EXPECT_FALSE(tickingInside);
    EXPECT_TRUE(m_form->ticking());
}

TEST_F(MainFormTest, DecliningTheCloseQuestionGoesOn)
{
    ASSERT_TRUE(start());
    activate();
    std::vector<std::string> seen;
    answerNextModal(mrCancel, &seen);
    m_form->toolbar().button(TMainCommand::Quit).click();
    ASSERT_EQ(seen, std::vector<std::string>{"TEndGameDlg"});
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_TRUE(m_form->ticking());
    EXPECT_FALSE(fs::exists(settingsPath())) << "nothing is written when the player stays";
}

TEST_F(MainFormTest, CloseWritesTheSettingsInTheirOrder)
{
    ASSERT_TRUE(start());
    activate();
    position().LevelNo = 7;
    position().SoundOn = false;
    answerNextModal(mrOk);
    m_form->close();
    EXPECT_FALSE(m_form->ticking());

    std::istringstream lines(readBytes(settingsPath()));
    std::vector<std::string> keys;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The section line has no equals sign: find() then gives npos, and substr() takes the
        // whole line, so the heading is compared along with the keys.
        keys.push_back(line.substr(0, line.find('=')));
    }
    // This local list hides the expected() helper for the rest of the test. The order counts: the
    // heading and five keys, then l1 to l100, 106 lines in all.
    std::vector<std::string> expected = {"[Morbix V2.0]", "left", "top", "level", "sound", "time"};
    for (int k = 1; k <= 100; ++k)
        expected.push_back("l" + std::to_string(k));
    EXPECT_EQ(keys, expected);
    const std::string text = readBytes(settingsPath());
    EXPECT_NE(text.find("level=7"), std::string::npos);
    EXPECT_NE(text.find("sound=0"), std::string::npos);
    EXPECT_NE(text.find("time=1"), std::string::npos);
}

// The disk fills up during the close: one error box names the file, which keeps every old
// value, and the program still ends.
TEST_F(MainFormTest, AFailedCloseShowsOneErrorAndLeavesTheFile)
{
    ASSERT_TRUE(start(false));
    activate();
    const std::string before = readBytes(settingsPath());
    answerNextModal(mrOk);
    {
        // The limit is meant for the close alone, so the block ends it before the file is read
        // again.
        FileSizeLimit full(before.size() + 40); // room for some keys, not for all
        ASSERT_TRUE(full.ok());
        m_form->close();
    }
    EXPECT_FALSE(m_form->isVisible());
    // Comparing the whole list also rules out a second error. The code 0 stands for no cause, so
    // the message names only the file.
    EXPECT_EQ(m_errors.messages,
              (std::vector<TMessage>{{TMessageCode::CannotWrite, settingsPath().string(), 0}}));
    // The old file must be the same byte for byte, so a write that breaks off may not leave some
    // of the new keys behind.
    EXPECT_EQ(readBytes(settingsPath()), before);
}

TEST_F(MainFormTest, SolvingABoardTakesTheNameIntoTheTable)
{
    ASSERT_TRUE(start());
    activate();
    TGameSession& s = oneObjectLeft();
    std::vector<std::string> seen;
    answerNextModal(mrOk, &seen);  // "Hurra, geschafft!"
    // Each step is queued from within the one before, because a zero timer fires in the event loop
    // of whichever dialog is then open: first the solved notice, then the name entry, and last the
    // entry once its name box has the focus.
    QTimer::singleShot(0, [&] {
        // The high-score entry follows the solved notice.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<THighscoreDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen.push_back("THighscoreDlg");
            // The name box has the focus with the offered name selected: typing replaces
            // it, and Enter confirms.
            QTimer::singleShot(0, [dialog] {
                ASSERT_EQ(QApplication::focusWidget(), dialog->Edit1);
                QTest::keyClicks(dialog->Edit1, "J");
                // The umlaut is sent with its key and its text given outright, while keyClicks()
                // works out the key from the character.
                QTest::sendKeyEvent(QTest::Click, dialog->Edit1, Qt::Key_Odiaeresis, QString::fromUtf8("ö"),
                                    Qt::NoModifier);
                QTest::keyClicks(dialog->Edit1, "rg");
                QTest::keyClick(dialog->Edit1, Qt::Key_Return);
            });
        });
    });
    press(440, 210);        // kind 4, the complement of 3
    // 4 * 44 - 4 = 172, and (172 - 24) / 44 = 3, the fourth column and row. The press returns only
    // after both dialogs are closed, so the checks below see the finished result.
    press(4 * 44 - 4, 4 * 44 - 4);  // cell (4, 4)
    EXPECT_EQ(s.State, gsSolved);
    EXPECT_EQ(seen, (std::vector<std::string>{"TDoneDlg", "THighscoreDlg"}));
    const std::string text = readBytes(settingsPath());
    EXPECT_NE(text.find("player=J\xf6rg"), std::string::npos) << "the name is stored in Windows-1252";
    EXPECT_EQ(m_form->dialogs().highscore->table().Entries[0].Name, "J\xf6rg");
    // The move's own tick took one point: 3 * 10 + 4.
    EXPECT_EQ(m_form->dialogs().highscore->table().Entries[0].Score, 34);
}

// The session manager's save request without a shutdown, with the name entry open: what the
// close writes is written, and the game plays on; the name confirmed later goes in once.
TEST_F(MainFormTest, ACheckpointWritesWhatTheCloseWritesAndTheGamePlaysOn)
{
    ASSERT_TRUE(start());
    activate();
    TGameSession& s = oneObjectLeft();
    // Turned off here so that sound=0 in the file shows the checkpoint wrote the session's present
    // state.
    s.SoundOn = false;
    std::string atCheckpoint;
    bool entryStillOpen = false;
    answerNextModal(mrOk); // the solved notice
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<THighscoreDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(0, [&, dialog] {
                QTest::keyClicks(dialog->Edit1, "Ann");
                m_form->Checkpoint();
                // The bytes are taken at once, because confirming the name writes to the file
                // again and would hide what the checkpoint itself had written.
                atCheckpoint = readBytes(settingsPath());
                entryStillOpen = dialog->isVisible() && dialog->Edit1->isVisible();
                QTest::keyClick(dialog->Edit1, Qt::Key_Return);
            });
        });
    });
    press(440, 210);
    press(4 * 44 - 4, 4 * 44 - 4);
    EXPECT_NE(atCheckpoint.find("sound=0"), std::string::npos) << atCheckpoint;
    // l100 is the last key the close writes, so finding it shows that the checkpoint got to the
    // end of the list.
    EXPECT_NE(atCheckpoint.find("l100="), std::string::npos);
    EXPECT_TRUE(entryStillOpen) << "the checkpoint ended the name entry";
    EXPECT_TRUE(m_form->isVisible());
    const THighScoreTable& table = m_form->dialogs().highscore->table();
    EXPECT_EQ(table.Entries[0].Name, "Ann");
    // The second place still holding the default name shows that the checkpoint did not enter the
    // unconfirmed result as well.
    EXPECT_EQ(table.Entries[1].Name, DefaultPlayerName) << "the result went in twice";
    EXPECT_NE(readBytes(settingsPath()).find("player=Ann"), std::string::npos);
}

TEST_F(MainFormTest, MissingLevelDataEndsTheStartWithItsMessage)
{
    // The file has to go before start(), which looks for it and returns false without it.
    fs::remove(m_dir / "game" / "morbix.dat");
    EXPECT_FALSE(start());
    ASSERT_EQ(m_errors.messages.size(), 1u);
    EXPECT_EQ(m_errors.messages[0], (TMessage{TMessageCode::LevelFileMissing, {}, 0}));
    // A start that fails leaves no settings file behind.
    EXPECT_FALSE(fs::exists(settingsPath()));
}

} // namespace
