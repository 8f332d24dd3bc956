// Playing by the keyboard: the main window's keys and where they must not act, the cell
// cursor and its overlay, the hint, the accessible names, and the options dialog and editor
// by keys.
#include "ui/MainFixture.h"
#include "ExpectedTexts.h"

#include "platform/HelpWindow.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"
#include "ui/HighscoreDlg.h"
#include "ui/EditDlg.h"
#include "ui/Language.h"
#include "ui/OptionDlg.h"
#include "view/BoardDrawing.h"
#include "view/CellOverlay.h"

#include "ModalSteps.h"

#include "ui/NoLineDlg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

namespace {

// Answers every modal window that opens with "Abbruch"/"Nein" and notes its class, for as
// long as it lives.
class ModalCanceller {
public:
    ModalCanceller()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen.push_back(dialog->metaObject()->className());
                dialog->done(mrCancel);
            }
        });
        m_timer.start();
    }
    std::vector<std::string> seen;

private:
    QTimer m_timer;
};

// The title of the help window the program has open, closing it; "" when none is open.
std::string takeHelpTitle()
{
    std::string title;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<THelpBrowser*>(w) && w->isVisible()) {
            title = w->windowTitle().toStdString();
            w->close();
        }
    return title;
}

class Keys : public MainFormTest {
protected:
    bool startWithHelp(bool timed = true)
    {
        for (const char* file : {"MORBIX.HLP", "TOLLWERK.HLP", "MORBIX_EN.HLP", "TOLLWERK_EN.HLP"})
            fs::copy_file(fs::path(MORBIX_GAME_DIR) / file, m_dir / "game" / file);
        return startActive(timed);
    }

    // Keys come to the active window: the first activation, with its splash, is past.
    bool startActive(bool timed = true)
    {
        if (!start(timed))
            return false;
        activate();
        return !::testing::Test::HasFatalFailure();
    }

    // A key as the window system delivers it: to the window, so a modal dialog blocks it.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(m_form->windowHandle(), Qt::Key(k), mods);
    }

    std::string cursor() const
    {
        if (!m_form->board().cursorShown())
            return "hidden";
        return std::to_string(m_form->board().cursorCell().x()) + "," + std::to_string(m_form->board().cursorCell().y());
    }

    // The board area as the player sees it: the paint box with what lies over it.
    QImage boardArea() const
    {
        return m_form->grab(m_form->boardBox().geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(Keys, EachKeyActsWhereItsPressOrButtonWouldAndNowhereElse)
{
    ASSERT_TRUE(startWithHelp());
    enum Setup { Playing, Paused, Solved, Lost, Untimed };
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        Setup setup;
        const char* effect;  // what changed: state, kind, cursor, dialogs opened, help shown
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {Qt::Key_1, none, Playing, "kind 1"},
        {Qt::Key_4, none, Playing, "kind 4"},
        {Qt::Key_6, none, Playing, "kind 6"},
        {Qt::Key_3, Qt::KeypadModifier, Playing, "kind 3"},
        {Qt::Key_7, none, Playing, ""},
        {Qt::Key_Right, none, Playing, "cursor 1,1"},
        {Qt::Key_PageDown, none, Playing, "cursor 1,1"},
        {Qt::Key_Space, none, Playing, "cursor 1,1"},
        {Qt::Key_P, none, Playing, "state 3"},
        {Qt::Key_Pause, none, Playing, "state 3"},
        {Qt::Key_P, none, Untimed, ""},
        {Qt::Key_N, Qt::ControlModifier, Playing, "TGiveUpDlg"},
        {Qt::Key_F2, none, Playing, "TGiveUpDlg"},
        {Qt::Key_F5, none, Playing, "TGiveUpDlg"},
        {Qt::Key_O, Qt::ControlModifier, Playing, "TOptionDlg"},
        {Qt::Key_H, Qt::ControlModifier, Playing, "THighscoreDlg"},
        {Qt::Key_Q, Qt::ControlModifier, Playing, "TEndGameDlg"},
        // The help pauses timed play; untimed play has no clock to pause.
        {Qt::Key_F1, none, Playing, "state 3 help Morbix - Spielregeln"},
        {Qt::Key_F1, Qt::ShiftModifier, Playing, "state 3 help Tollwerk - Spiele von Varnock"},
        {Qt::Key_F1, none, Untimed, "help Morbix - Spielregeln"},
        {Qt::Key_F1, Qt::ShiftModifier, Untimed, "help Tollwerk - Spiele von Varnock"},
        {Qt::Key_H, Qt::ShiftModifier, Playing, ""},
        // Other modifiers make other keys.
        {Qt::Key_2, Qt::ControlModifier, Playing, ""},
        {Qt::Key_P, Qt::AltModifier, Playing, ""},
        {Qt::Key_Right, Qt::ShiftModifier, Playing, ""},
        {Qt::Key_N, none, Playing, ""},
        // Paused: every key of the game only resumes, as a press does; no window opens.
        {Qt::Key_3, none, Paused, "state 0"},
        {Qt::Key_Right, none, Paused, "state 0"},
        {Qt::Key_Space, none, Paused, "state 0"},
        {Qt::Key_P, none, Paused, "state 0"},
        {Qt::Key_N, Qt::ControlModifier, Paused, "state 0"},
        {Qt::Key_O, Qt::ControlModifier, Paused, "state 0"},
        {Qt::Key_Q, Qt::ControlModifier, Paused, "state 0"},
        {Qt::Key_F1, none, Paused, "state 0"},
        {Qt::Key_H, none, Paused, "state 0"},
        {Qt::Key_A, none, Paused, ""},
        // A finished game takes no board key; new and restart need no question.
        {Qt::Key_3, none, Solved, ""},
        {Qt::Key_Down, none, Solved, ""},
        {Qt::Key_Return, none, Solved, ""},
        {Qt::Key_P, none, Solved, ""},
        {Qt::Key_H, none, Solved, ""},
        {Qt::Key_H, none, Lost, ""},
        {Qt::Key_5, none, Lost, ""},
        {Qt::Key_Left, none, Lost, ""},
        {Qt::Key_F5, none, Lost, "state 0"},
        {Qt::Key_F2, none, Solved, "state 0"},
    };
    for (const Case& c : cases) {
        TGameSession& s = position();
        s.SelectedKind = 2;
        s.State = gsPlaying;
        press(-1, -1);  // hides the cursor and does nothing else
        s.State = c.setup == Paused ? gsPaused : c.setup == Solved ? gsSolved : c.setup == Lost ? gsLost : gsPlaying;
        s.TimedMode = c.setup != Untimed;
        m_form->ShowTimedControls(s.TimedMode);
        m_form->ShowPauseNotice(s.State == gsPaused);
        const TGameState before = s.State;

        ModalCanceller dialogs;
        key(c.key, c.mods);
        std::string effect;
        auto add = [&effect](const std::string& part) { effect += (effect.empty() ? "" : " ") + part; };
        if (s.State != before)
            add("state " + std::to_string(int(s.State)));
        if (s.SelectedKind != 2)
            add("kind " + std::to_string(s.SelectedKind));
        if (m_form->board().cursorShown())
            add("cursor " + cursor());
        if (m_form->board().hintSearch().running() || m_form->board().hintBlink().active())
            add("hint");
        for (const std::string& d : dialogs.seen)
            add(d);
        if (const std::string help = takeHelpTitle(); !help.empty())
            add("help " + help);
        // A help window's title is the help file's, in the language of the run.
        std::string expectedEffect = c.effect;
        if (const size_t help = expectedEffect.find("help "); help != std::string::npos)
            expectedEffect.replace(help + 5, std::string::npos, expected(c.effect + help + 5).toStdString());
        EXPECT_EQ(effect, expectedEffect) << "key " << std::hex << c.key << " mods " << int(c.mods) << " setup " << c.setup;
    }
    m_form->ShowTimedControls(true);
}

// Reading the rules at a timed start: the game pauses as the pause button pauses it, the
// clock stands through four ticks, and stays so once the help is closed until the player
// resumes. Untimed play is left as it is.
TEST_F(Keys, TheHelpPausesTimedPlayUntilThePlayerResumes)
{
    ASSERT_TRUE(startWithHelp());
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"F1", [this] { key(Qt::Key_F1); }},
        {"Shift+F1", [this] { key(Qt::Key_F1, Qt::ShiftModifier); }},
        {"rules button", [this] { QTest::mouseClick(&m_form->toolbar().button(TMainCommand::Rules), Qt::LeftButton); }},
        {"catalogue button",
         [this] { QTest::mouseClick(&m_form->toolbar().button(TMainCommand::Catalogue), Qt::LeftButton); }},
    };
    for (bool timed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (timed ? " timed" : " untimed"));
            m_form.reset();
            ASSERT_TRUE(startActive(timed));
            const int16_t clock = m_form->session().TimeLeft;
            ASSERT_GT(clock, 4);

            c.open();
            EXPECT_EQ(m_form->session().State, timed ? gsPaused : gsPlaying);
            EXPECT_EQ(m_form->pauseNotice().isVisible(), timed);
            EXPECT_TRUE(m_form->ticking()) << "ticks come, and are ignored while paused";
            for (int i = 0; i < 4; ++i)
                m_form->TimerTimer();
            EXPECT_EQ(m_form->session().TimeLeft, clock) << "the clock stood while the help was read";

            EXPECT_FALSE(takeHelpTitle().empty()) << "the help was open";
            QCoreApplication::processEvents();
            for (int i = 0; i < 4; ++i)
                m_form->TimerTimer();
            EXPECT_EQ(m_form->session().State, timed ? gsPaused : gsPlaying) << "closing the help resumes nothing";
            EXPECT_EQ(m_form->session().TimeLeft, clock);
            if (!timed)
                continue;
            press(200, 200);
            EXPECT_EQ(m_form->session().State, gsPlaying);
            m_form->TimerTimer();
            EXPECT_EQ(m_form->session().TimeLeft, clock - 1);
        }
    }
}

TEST_F(Keys, CursorKeysMoveOverTheFieldAndStopAtItsEdges)
{
    ASSERT_TRUE(startActive());
    EXPECT_EQ(cursor(), "hidden");
    struct Step { int key; const char* at; };
    const Step steps[] = {
        {Qt::Key_Down, "1,1"},  // the first key only shows it
        {Qt::Key_Left, "1,1"},     {Qt::Key_Up, "1,1"},      {Qt::Key_Right, "2,1"},
        {Qt::Key_Down, "2,2"},     {Qt::Key_End, "8,2"},     {Qt::Key_Right, "8,2"},
        {Qt::Key_PageDown, "8,8"}, {Qt::Key_Down, "8,8"},    {Qt::Key_Home, "1,8"},
        {Qt::Key_PageUp, "1,1"},   {Qt::Key_Right, "2,1"},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(cursor(), step.at) << "key " << std::hex << step.key;
    }
    // Hidden by a press and shown again where it was.
    press(440, 380);
    EXPECT_EQ(cursor(), "hidden");
    key(Qt::Key_Up);
    EXPECT_EQ(cursor(), "2,1");
}

TEST_F(Keys, SpaceAndEnterPlayTheCellUnderTheCursorAsAPressDoes)
{
    ASSERT_TRUE(startActive());
    for (int playKey : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        fillBoardWithKind1();
        key(Qt::Key_Right);
        key(Qt::Key_Home);
        key(Qt::Key_PageUp);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        key(playKey);
        EXPECT_EQ(emptiedCell(), "3,2") << "key " << std::hex << playKey;
        // A placed object does nothing, as a press on it does.
        position().Board(3, 2) = 1 + PlacedOffset;
        position().SelectedKind = 1;
        key(playKey);
        EXPECT_EQ(m_form->session().Board(3, 2), 1 + PlacedOffset);
    }
}

TEST_F(Keys, AHeldKeyRepeatsOnlyAsACursorStep)
{
    ASSERT_TRUE(startActive());
    fillBoardWithKind1();
    key(Qt::Key_Right);
    auto held = [this](int k) {
        QKeyEvent repeat(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(m_form.get(), &repeat);
    };
    held(Qt::Key_Right);
    held(Qt::Key_Right);
    EXPECT_EQ(cursor(), "3,1");
    held(Qt::Key_Space);
    held(Qt::Key_P);
    held(Qt::Key_3);
    EXPECT_EQ(emptiedCell(), "");
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_EQ(m_form->session().SelectedKind, 2);
}

TEST_F(Keys, CursorHidesWhilePausedAndAfterANewBoard)
{
    ASSERT_TRUE(startActive());
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_EQ(cursor(), "2,1");
    key(Qt::Key_P);
    EXPECT_EQ(m_form->session().State, gsPaused);
    EXPECT_EQ(cursor(), "hidden");
    key(Qt::Key_P);  // resumes, and the cursor comes back where it was
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_EQ(cursor(), "2,1");

    answerNextModal(mrOk);  // give up the game in progress
    key(Qt::Key_F2);
    EXPECT_EQ(cursor(), "hidden");
    key(Qt::Key_Left);
    EXPECT_EQ(cursor(), "2,1") << "it starts where it last was";
}

TEST_F(Keys, ModalDialogsKeepTheKeysFromTheMainWindow)
{
    ASSERT_TRUE(startActive());
    bool checked = false;
    // The options dialog is made at its first showing: the steps find it as the modal window.
    QTimer::singleShot(0, m_form.get(), [&] {
        auto* options = dynamic_cast<TOptionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        key(Qt::Key_3);
        key(Qt::Key_Right);
        key(Qt::Key_H);
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(QApplication::activeModalWidget(), options) << "no second dialog";
        EXPECT_EQ(m_form->session().SelectedKind, 2);
        EXPECT_FALSE(m_form->board().cursorShown());
        EXPECT_FALSE(m_form->board().hintSearch().running()) << "no hint asked";
        checked = true;
        // The dialog itself answers Esc.
        QTest::keyClick(options->windowHandle(), Qt::Key_Escape);
    });
    position().SelectedKind = 2;
    m_form->toolbar().button(TMainCommand::Options).click();
    EXPECT_TRUE(checked);
    ASSERT_NE(m_form->dialogs().options, nullptr);
    EXPECT_FALSE(m_form->dialogs().options->isVisible());
}

TEST_F(Keys, CursorIsDrawnOverTheBoardAndLeavesItsPixelsAlone)
{
    ASSERT_TRUE(startActive());
    const QImage today = m_form->boardBox().surface().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(boardArea(), today) << "with the cursor hidden the area is the board's own picture";

    for (int i = 0; i < 2; ++i)
        key(Qt::Key_Right);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(cursor(), "2,5");
    const QImage shown = boardArea();
    const QRect square(cellOrigin(2, 5), QSize(CellSize, CellSize));
    int yellow = 0, black = 0;
    for (int y = 0; y < today.height(); ++y)
        for (int x = 0; x < today.width(); ++x) {
            const QColor frame = TCellOverlay::framePixel(square.size(), TFrameStyle::cursor(), x - square.x(),
                                                          y - square.y());
            const QRgb expected = frame.isValid() ? frame.rgb() : today.pixel(x, y);
            ASSERT_EQ(shown.pixel(x, y), expected) << x << "," << y;
            yellow += frame.isValid() && frame == QColor(255, 255, 0);
            black += frame.isValid() && frame == QColor(0, 0, 0);
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(black, 100);
    EXPECT_EQ(m_form->boardBox().surface().convertToFormat(QImage::Format_RGB32), today)
        << "the board's own pictures stay untouched";
    // The frame lies in the two outer rings of the square only.
    EXPECT_FALSE(TCellOverlay::framePixel(square.size(), TFrameStyle::cursor(), 2, 2).isValid());
    EXPECT_TRUE(TCellOverlay::framePixel(square.size(), TFrameStyle::cursor(), 39, 20).isValid());

    press(440, 380);
    EXPECT_EQ(boardArea(), today) << "a press on the board area hides it";
}

TEST_F(Keys, MovingTheCursorRepaintsOnlyTheTwoCells)
{
    ASSERT_TRUE(startActive());
    key(Qt::Key_Right);
    QCoreApplication::processEvents();
    struct PaintLog : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } log;
    m_form->board().overlay().installEventFilter(&log);
    key(Qt::Key_Right);
    QCoreApplication::processEvents();
    m_form->board().overlay().removeEventFilter(&log);
    const QRegion cells = QRegion(QRect(cellOrigin(1, 1), QSize(CellSize, CellSize)))
                          + QRect(cellOrigin(2, 1), QSize(CellSize, CellSize));
    EXPECT_FALSE(log.painted.isEmpty());
    EXPECT_TRUE((log.painted - cells).isEmpty()) << "painted beyond the two cells";
}

TEST_F(Keys, ScreenReadersHearTheButtonsAndTheCellUnderTheCursor)
{
    ASSERT_TRUE(startActive());
    for (TMainCommand command : {TMainCommand::NewGame, TMainCommand::Restart, TMainCommand::Pause, TMainCommand::Options,
                                 TMainCommand::Quit, TMainCommand::HighScores, TMainCommand::Rules, TMainCommand::Info,
                                 TMainCommand::Catalogue}) {
        const TSpeedButton& b = m_form->toolbar().button(command);
        EXPECT_EQ(b.accessibleName(), b.toolTip());
    }

    TGameSession& s = position();
    s.Board(1, 1) = 3;
    s.Board(2, 1) = 0;
    s.Board(3, 1) = 5 + PlacedOffset;
    s.Board(4, 1) = 4;
    s.Board(5, 1) = 1 + PlacedOffset;
    const char* descriptions[] = {"Spalte 1, Reihe 1: grünes Dreieck", "Spalte 2, Reihe 1: leer",
                                  "Spalte 3, Reihe 1: gesetzter gelber Rahmen",
                                  "Spalte 4, Reihe 1: magentafarbenes Dreieck",
                                  "Spalte 5, Reihe 1: gesetztes rotes Band"};
    key(Qt::Key_Right);
    for (const char* text : descriptions) {
        EXPECT_EQ(m_form->boardBox().accessibleDescription(), expected(text));
        key(Qt::Key_Right);
    }
}

TEST_F(Keys, AWholeGameIsSolvedByKeysAlone)
{
    ASSERT_TRUE(startActive());
    // A red band at (1, 1) and a turquoise frame at (8, 8): the frame dissolves with yellow;
    // a green triangle placed on the band turns back at once and dissolves with magenta.
    TGameSession& s = position();
    s.Board = TBoard{};
    s.Board(1, 1) = 1;
    s.Board(8, 8) = 6;
    s.StartBoard = s.Board;
    s.TimeStart = 100;
    s.TimeLeft = 100;
    std::vector<std::string> seen;
    // The notices and the high-score entry are answered by keys too.
    auto answerByKeys = [&](auto& self) -> void {
        QTimer::singleShot(0, [&, self] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                self(self);
                return;
            }
            seen.push_back(modal->metaObject()->className());
            if (auto* table = qobject_cast<THighscoreDlg*>(modal)) {
                // The name box takes the focus once the window is up.
                QTimer::singleShot(0, [table] {
                    for (char letter : std::string("Tastatur"))
                        QTest::keyClick(table->windowHandle(), letter);
                    QTest::keyClick(table->windowHandle(), Qt::Key_Return);
                });
            } else {
                QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
                self(self);
            }
        });
    };
    answerByKeys(answerByKeys);

    key(Qt::Key_5);
    key(Qt::Key_End);  // shows the cursor on (1, 1)
    key(Qt::Key_End);
    key(Qt::Key_PageDown);
    key(Qt::Key_Space);
    EXPECT_EQ(s.Board(8, 8), 0);
    key(Qt::Key_3);
    key(Qt::Key_PageUp);
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    EXPECT_EQ(s.Board(1, 1), 3) << "placed, then turned back";
    key(Qt::Key_4);
    key(Qt::Key_Space);
    EXPECT_EQ(s.State, gsSolved);
    EXPECT_EQ(seen, (std::vector<std::string>{"TDoneDlg", "THighscoreDlg"}));
    EXPECT_EQ(m_form->dialogs().highscore->table().Entries[0].Name, "Tastatur");
    EXPECT_EQ(cursor(), "hidden") << "a finished game shows no cursor";
}

// ---- The hint ----

// A solver of the tests' own: it answers as scripted, the first waitingCalls calls only once
// the test lets them go. It notes what it was asked and whether time was up, then and at
// the end.
struct ScriptedSolver {
    struct Call {
        TSolveInput input;
        bool timeUpAtStart = false;
        bool timeUpAtEnd = false;
    };
    std::mutex lock;
    std::vector<Call> calls;
    std::vector<TSolution> answers; // one per call, the last one again for any more
    int waitingCalls = 0;
    bool untilTimeUp = false;       // the waiting calls stop when time is up, too
    std::atomic<bool> released{false};
    std::atomic<int> thinking{0};

    TSolveFunction function()
    {
        return [this](const TSolveInput& input, const TSolveLimits& limits) {
            size_t n;
            {
                std::lock_guard<std::mutex> hold(lock);
                n = calls.size();
                calls.push_back({input, limits.TimeUp(), false});
            }
            if (int(n) < waitingCalls) {
                ++thinking;
                // Never for ever: a test that forgets to let it go fails rather than hangs.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!released && !(untilTimeUp && limits.TimeUp()) && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --thinking;
            }
            std::lock_guard<std::mutex> hold(lock);
            calls[n].timeUpAtEnd = limits.TimeUp();
            return answers[std::min(n, answers.size() - 1)];
        };
    }
};

// Whether the answer came, by now or within a generous while: the key that asks may already
// have let it through, before any wait begins.
bool answeredNow(QSignalSpy& answered)
{
    return !answered.isEmpty() || answered.wait(20000);
}

TSolution lineOf(std::vector<TSolverMove> moves, int cost, TSolveStatus status = TSolveStatus::Proven)
{
    TSolution line;
    line.Status = status;
    line.Moves = std::move(moves);
    line.Cost = cost;
    return line;
}

QRect square(QPoint origin)
{
    return {origin, QSize(CellSize, CellSize)};
}

class Hint : public Keys {
protected:
    // The position of each test, with the clock stopped so that only the hint moves it.
    void arrange(std::initializer_list<std::tuple<int, int, TCellCode>> cells, int16_t clock, TObjectKind selected = 1)
    {
        TGameSession& s = position();
        s.Board = TBoard{};
        for (auto [c, r, code] : cells)
            s.Board(c, r) = code;
        s.StartBoard = s.Board;
        s.SelectedKind = selected;
        s.TimeLeft = clock;
        s.TimeStart = 200;
        s.State = gsPlaying;
        m_form->StopTicks();
        // Told as the game's writers tell a change of the cells.
        m_form->board().PositionChanged(TPositionChange::Cell);
        m_form->board().RepaintBoard();
        QCoreApplication::processEvents();
    }

    // H, and the answer: true once the window has had it.
    bool hint()
    {
        QSignalSpy answered(&m_form->board().hintSearch(), &THintSearch::answered);
        key(Qt::Key_H);
        return answeredNow(answered);
    }

    QRect iconFrame() const { return m_form->board().overlay().frame(TBoardPresenter::HintIconSlot); }
    QRect cellFrame() const { return m_form->board().overlay().frame(TBoardPresenter::HintCellSlot); }
    QImage boardPicture() const { return m_form->boardBox().surface().convertToFormat(QImage::Format_RGB32); }
    size_t cues() const { return std::count_if(m_sound.calls.begin(), m_sound.calls.end(), [](const std::string& c) {
        return c.rfind("play ", 0) == 0;
    }); }
};

TEST_F(Hint, BlinksTheKindAndTheCellOfTheNextMoveOverTheBoardWithoutPlayingIt)
{
    for (bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        m_form.reset();
        ASSERT_TRUE(startActive(timed));
        // A green triangle alone: its one line dissolves it with magenta.
        arrange({{5, 3, 3}}, 100);
        const QImage before = boardPicture();
        ASSERT_EQ(boardArea(), before);
        const size_t cuesBefore = cues();
        ModalCanceller dialogs;
        QSignalSpy shown(&m_form->board().hintBlink(), &THintBlink::shown);

        ASSERT_TRUE(hint());
        ASSERT_TRUE(m_form->board().hintBlink().active());
        EXPECT_EQ(iconFrame(), square(paletteOrigin(4)));
        EXPECT_EQ(cellFrame(), square(cellOrigin(5, 3)));
        EXPECT_EQ(m_form->boardBox().accessibleDescription(),
                  expected("Tipp: magentafarbenes Dreieck auf Spalte 5, Reihe 3"));
        // Drawn over the pictures: the frames' pixels on top, everything else the board's own.
        const QImage blinking = boardArea();
        int framed = 0;
        for (const QRect& sq : {iconFrame(), cellFrame()})
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x) {
                    const QColor frame = TCellOverlay::framePixel(sq.size(), TFrameStyle::hint(), x, y);
                    const QPoint p = sq.topLeft() + QPoint(x, y);
                    ASSERT_EQ(blinking.pixel(p), frame.isValid() ? frame.rgb() : before.pixel(p)) << p.x() << "," << p.y();
                    framed += frame.isValid();
                }
        EXPECT_GT(framed, 2 * 400);
        QImage rest = blinking;
        for (const QRect& sq : {iconFrame(), cellFrame()})
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x)
                    rest.setPixel(sq.topLeft() + QPoint(x, y), before.pixel(sq.topLeft() + QPoint(x, y)));
        EXPECT_EQ(rest, before) << "nothing else over the board";

        // Nothing chosen, nothing played; timed play pays a wrong move's points, silently.
        EXPECT_EQ(m_form->session().SelectedKind, 1);
        EXPECT_EQ(m_form->session().Board(5, 3), 3);
        EXPECT_EQ(m_form->session().TimeLeft, timed ? 75 : 100);
        if (timed)
            EXPECT_EQ(m_form->toolbar().clockText().caption(), QStringLiteral("75"));
        EXPECT_EQ(cues(), cuesBefore);

        // A second H while it blinks asks nothing and costs nothing.
        key(Qt::Key_H);
        EXPECT_FALSE(m_form->board().hintSearch().running());

        // Three times on and off, the pictures untouched all along; then a steady frame in
        // the cursor's look and the hint's colours stays on both squares.
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->board().hintBlink().active(), 20000);
        QList<bool> phases;
        for (const QList<QVariant>& signal : shown)
            phases.push_back(signal.at(0).toBool());
        EXPECT_EQ(phases, (QList<bool>{true, false, true, false, true, false}));
        EXPECT_TRUE(m_form->board().hintBlink().steady());
        EXPECT_EQ(iconFrame(), square(paletteOrigin(4)));
        EXPECT_EQ(cellFrame(), square(cellOrigin(5, 3)));
        const QImage steady = boardArea();
        for (const QRect& sq : {iconFrame(), cellFrame()})
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x) {
                    const QColor frame = TCellOverlay::framePixel(sq.size(), TFrameStyle::hintSteady(), x, y);
                    const QPoint p = sq.topLeft() + QPoint(x, y);
                    ASSERT_EQ(steady.pixel(p), frame.isValid() ? frame.rgb() : before.pixel(p)) << p.x() << "," << p.y();
                }
        EXPECT_NE(steady, blinking) << "thinner than the blink's frame";
        EXPECT_EQ(boardPicture(), before);
        EXPECT_EQ(m_form->session().TimeLeft, timed ? 75 : 100);
        EXPECT_TRUE(m_form->boardBox().accessibleDescription().isEmpty()) << "the cursor's text again: none";
        EXPECT_TRUE(dialogs.seen.empty());

        // A kind chosen leaves it; the next move (a wrong one here) ends it.
        key(Qt::Key_1);
        EXPECT_FALSE(cellFrame().isNull());
        arrange({{5, 3, 3}, {6, 3, 3}}, 100);
        EXPECT_TRUE(cellFrame().isNull()) << "a new position";
        EXPECT_EQ(boardArea(), boardPicture());
    }
}

// What ends the steady frame: a move, a wrong one too, a pause, a new board, the end.
TEST_F(Hint, TheSteadyFrameStaysUntilTheNextMovePauseNewBoardOrEnd)
{
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Two lone objects: the hint frames one, the move dissolves the other.
    const auto other = [this] {
        const std::optional<QPoint> framed = cellAt(cellFrame().center().x(), cellFrame().center().y());
        return *framed == QPoint(5, 3) ? QPoint(8, 8) : QPoint(5, 3);
    };
    const Case cases[] = {
        {"a move", [&] {
             const QPoint o = other();
             m_form->game().SelectKind(Complement(m_form->session().Board(o.x(), o.y())));
             m_form->game().MakeMove(int16_t(o.x()), int16_t(o.y()));
             EXPECT_EQ(m_form->session().Board(o.x(), o.y()), 0) << "played";
         }},
        {"a wrong move", [&] {
             const QPoint o = other();
             m_form->game().SelectKind(m_form->session().Board(o.x(), o.y()));
             m_form->game().MakeMove(int16_t(o.x()), int16_t(o.y()));
         }},
        {"a pause", [this] { key(Qt::Key_P); }},
        // The same board set up again is a new board too.
        {"a new board", [this] { m_form->game().SetupBoard(true); }},
        {"the end", [this] {
             position().TimeLeft = 1;
             m_form->game().ClockTick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_form.reset();
        ASSERT_TRUE(startActive());
        arrange({{5, 3, 3}, {8, 8, 1}}, 100);
        ModalCanceller dialogs;
        ASSERT_TRUE(hint());
        QTRY_VERIFY_WITH_TIMEOUT(m_form->board().hintBlink().steady(), 20000);
        ASSERT_FALSE(cellFrame().isNull());
        c.act();
        EXPECT_TRUE(iconFrame().isNull());
        EXPECT_TRUE(cellFrame().isNull());
        EXPECT_FALSE(m_form->board().hintBlink().steady());
    }
}

TEST_F(Hint, WithNoLineLeftANoticeSaysSoAndNothingIsCharged)
{
    struct Case {
        const char* name;
        bool timed;
        int16_t clock;
        TSolution scripted;
        const char* text;
    };
    const char* const refused = "Für einen Tipp reicht die Zeit nicht mehr.";
    const Case cases[] = {
        // Timed, the solver is asked with the clock the charge leaves: no line there, or one
        // the clock no longer carries after running on while it thought, is the price's fault.
        {"none left", true, 60, lineOf({}, 0, TSolveStatus::Unsolvable), refused},
        {"proven line too dear", true, 60, lineOf({{4, 5, 3}}, 36), refused},
        {"best found too dear", true, 60, lineOf({{4, 5, 3}}, 36, TSolveStatus::BestFound), refused},
        {"none found in time", true, 60, lineOf({}, 0, TSolveStatus::NotFound), "Auf die Schnelle keine Lösung gefunden."},
        // Untimed play pays nothing: no line is the truth about the position.
        {"none left, untimed", false, 60, lineOf({}, 0, TSolveStatus::Unsolvable), "Keine Lösung mehr möglich."},
        {"none found in time, untimed", false, 60, lineOf({}, 0, TSolveStatus::NotFound),
         "Auf die Schnelle keine Lösung gefunden."},
    };
    ScriptedSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_form.reset();
        solver.answers = {c.scripted};
        m_solve = solver.function();
        ASSERT_TRUE(startActive(c.timed));
        arrange({{5, 3, 3}}, c.clock);
        const size_t cuesBefore = cues();
        std::vector<std::string> seen;
        answerNextModal(mrOk, &seen);
        ASSERT_TRUE(hint());
        EXPECT_EQ(seen, std::vector<std::string>{"TNoLineDlg"});
        ASSERT_NE(m_form->dialogs().noLine, nullptr);
        EXPECT_EQ(m_form->dialogs().noLine->Label1->caption(), expected(c.text));
        EXPECT_EQ(m_form->session().TimeLeft, c.clock);
        EXPECT_EQ(m_form->session().State, gsPlaying);
        EXPECT_FALSE(m_form->board().hintBlink().active());
        EXPECT_TRUE(iconFrame().isNull());
        EXPECT_EQ(cues(), cuesBefore);
        EXPECT_TRUE(m_form->ticking()) << "the clock goes on after the notice";
    }
}

// Level 4 as the game deals it: 16 objects and a clock of 32. H at the start would pay 25
// and leave 7 for a line of at least 16: refused, at no cost. Timed at a clock that carries
// the line and the hint, or untimed, the same board has its hint shown.
TEST_F(Hint, AtLevelFourStartTheHintIsRefusedUnlessTheClockCarriesItsLine)
{
    struct Case {
        bool timed;
        int16_t clock; // 0: as dealt
        bool shown;
    };
    for (const Case& c : {Case{true, 0, false}, Case{true, 100, true}, Case{false, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.timed) + " clock " + std::to_string(c.clock));
        m_form.reset();
        ASSERT_TRUE(startActive(c.timed));
        position().LevelNo = 4;
        m_form->game().SetupBoard(false);
        int objects = 0;
        for (int col = 1; col <= 8; ++col)
            for (int row = 1; row <= 8; ++row)
                objects += m_form->session().Board(col, row) != 0;
        ASSERT_EQ(objects, 16);
        // Every object costs at least a point: the clock the charge leaves carries no line.
        ASSERT_LT(m_form->session().TimeStart - WrongMovePenalty, objects);
        m_form->StopTicks();
        if (c.clock)
            position().TimeLeft = c.clock;
        const int16_t clock = m_form->session().TimeLeft;
        ModalCanceller dialogs;
        ASSERT_TRUE(hint());
        QCoreApplication::processEvents();
        EXPECT_EQ(m_form->session().State, gsPlaying);
        if (!c.shown) {
            EXPECT_EQ(dialogs.seen, std::vector<std::string>{"TNoLineDlg"});
            EXPECT_EQ(m_form->dialogs().noLine->Label1->caption(), expected("Für einen Tipp reicht die Zeit nicht mehr."));
            EXPECT_EQ(m_form->session().TimeLeft, clock) << "refused at no cost";
            EXPECT_TRUE(cellFrame().isNull());
            continue;
        }
        EXPECT_TRUE(dialogs.seen.empty());
        EXPECT_FALSE(cellFrame().isNull());
        EXPECT_EQ(m_form->session().TimeLeft, c.timed ? clock - WrongMovePenalty : clock);
    }
}

// A hint the clock cannot pay is refused at once: its notice, no search, nothing charged,
// the clock standing while the notice is open.
TEST_F(Hint, AHintTheClockCannotPayIsRefusedAndCostsNothing)
{
    ScriptedSolver solver;
    solver.answers = {lineOf({{4, 5, 3}}, 1)};
    m_solve = solver.function();
    ASSERT_TRUE(startActive());
    for (const int16_t clock : {int16_t(WrongMovePenalty), int16_t(8), int16_t(1)}) {
        SCOPED_TRACE(clock);
        arrange({{5, 3, 3}}, clock);
        m_form->StartTicks();
        const size_t cuesBefore = cues();
        bool clockStood = false;
        QString text;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<TModalDialog*>(QApplication::activeModalWidget())) {
                clockStood = !m_form->ticking();
                text = m_form->dialogs().noLine->Label1->caption();
                dialog->done(mrOk);
            }
        });
        key(Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 20000);
        EXPECT_EQ(text, expected("Für einen Tipp reicht die Zeit nicht mehr."));
        EXPECT_TRUE(clockStood);
        EXPECT_TRUE(solver.calls.empty()) << "no search";
        EXPECT_FALSE(m_form->board().hintSearch().running());
        EXPECT_EQ(m_form->session().TimeLeft, clock);
        EXPECT_EQ(m_form->session().State, gsPlaying);
        EXPECT_TRUE(cellFrame().isNull());
        EXPECT_EQ(cues(), cuesBefore);
        EXPECT_TRUE(m_form->ticking()) << "the clock goes on after the notice";
    }
    // One point more and the hint is shown, and paid.
    arrange({{5, 3, 3}}, int16_t(WrongMovePenalty + 1));
    ModalCanceller dialogs;
    ASSERT_TRUE(hint());
    EXPECT_EQ(solver.calls.size(), 1u);
    EXPECT_EQ(m_form->session().TimeLeft, 1);
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_TRUE(dialogs.seen.empty());
}

// The clock ran on while the solver thought, down to what it cannot pay: the answer is
// refused as a hint asked then would be, and the game goes on.
TEST_F(Hint, AnAnswerTheClockCanNoLongerPayIsRefused)
{
    ScriptedSolver solver;
    solver.waitingCalls = 1;
    solver.answers = {lineOf({{4, 5, 3}}, 1)};
    m_solve = solver.function();
    ASSERT_TRUE(startActive());
    arrange({{5, 3, 3}}, int16_t(WrongMovePenalty + 1));
    QSignalSpy answered(&m_form->board().hintSearch(), &THintSearch::answered);
    key(Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(solver.thinking == 1, 20000);
    position().TimeLeft = WrongMovePenalty;
    std::vector<std::string> seen;
    answerNextModal(mrOk, &seen);
    solver.released = true;
    ASSERT_TRUE(answeredNow(answered));
    QTRY_VERIFY_WITH_TIMEOUT(!seen.empty(), 20000);
    EXPECT_EQ(seen, std::vector<std::string>{"TNoLineDlg"});
    EXPECT_EQ(m_form->dialogs().noLine->Label1->caption(), expected("Für einen Tipp reicht die Zeit nicht mehr."));
    EXPECT_EQ(m_form->session().TimeLeft, WrongMovePenalty);
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_TRUE(cellFrame().isNull());
}

TEST_F(Hint, TheWindowPlaysOnWhileTheSolverThinksAndAMoveDropsItsAnswer)
{
    ScriptedSolver solver;
    solver.waitingCalls = 1;
    // The first answer is for the board as it was; the second for the board after the move.
    solver.answers = {lineOf({{4, 5, 3}}, 1), lineOf({{2, 3, 3}}, 1)};
    m_solve = solver.function();
    ASSERT_TRUE(startActive());
    fillBoardWithKind1();
    position().TimeLeft = 100;
    QSignalSpy answered(&m_form->board().hintSearch(), &THintSearch::answered);

    key(Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(solver.thinking == 1, 20000);
    EXPECT_TRUE(m_form->board().hintSearch().running());
    // The keys go on, and so does the clock.
    key(Qt::Key_Right);
    EXPECT_EQ(cursor(), "1,1");
    QTRY_VERIFY_WITH_TIMEOUT(m_form->session().TimeLeft < 100, 20000);
    // A second H while it thinks asks nothing more.
    key(Qt::Key_H);

    // The move: the search is told to stop, and what it says after goes unsaid.
    key(Qt::Key_Space);
    ASSERT_EQ(emptiedCell(), "1,1");
    EXPECT_FALSE(m_form->board().hintSearch().running());
    solver.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(solver.thinking == 0, 20000);

    // A new H asks about the board as it is now; only that answer shows, and is paid once.
    m_form->StopTicks();
    const int16_t clock = m_form->session().TimeLeft;
    key(Qt::Key_H);
    ASSERT_TRUE(answeredNow(answered));
    QCoreApplication::processEvents();
    EXPECT_EQ(answered.count(), 1);
    ASSERT_EQ(solver.calls.size(), 2u);
    EXPECT_FALSE(solver.calls[0].timeUpAtStart);
    EXPECT_TRUE(solver.calls[0].timeUpAtEnd) << "the move stopped the search";
    EXPECT_FALSE(solver.calls[1].timeUpAtStart);
    EXPECT_EQ(solver.calls[1].input.Board(1, 1), 0);
    EXPECT_EQ(solver.calls[1].input.TimeLeft, clock - 25) << "asked with the clock as the charge leaves it";
    EXPECT_EQ(cellFrame(), square(cellOrigin(3, 3)));
    EXPECT_EQ(iconFrame(), square(paletteOrigin(2)));
    EXPECT_EQ(m_form->session().TimeLeft, clock - 25);
}

// The search alone: a cancel reaches the solver however long its time is, and a budget
// that is spent tells it so at once.
TEST(HintSearch, ACancelStopsTheSolverAndItsAnswerIsNeverDelivered)
{
    ScriptedSolver solver;
    solver.waitingCalls = 1;
    solver.untilTimeUp = true;
    solver.answers = {lineOf({{1, 1, 1}}, 1)};
    THintSearch search(solver.function());
    QSignalSpy answered(&search, &THintSearch::answered);
    search.start(TSolveInput{}, std::chrono::hours(1));
    QTRY_VERIFY_WITH_TIMEOUT(solver.thinking == 1, 20000);
    search.cancel();
    EXPECT_FALSE(search.running());
    QTRY_VERIFY_WITH_TIMEOUT(solver.thinking == 0, 20000);
    // The old thread's answer is on its way, and the next start drops it.
    search.start(TSolveInput{}, std::chrono::milliseconds(0));
    ASSERT_TRUE(answeredNow(answered));
    QCoreApplication::processEvents();
    EXPECT_EQ(answered.count(), 1);
    ASSERT_EQ(solver.calls.size(), 2u);
    EXPECT_TRUE(solver.calls[0].timeUpAtEnd);
    EXPECT_TRUE(solver.calls[1].timeUpAtStart) << "no time left from the start";
}

// A cancelled search that is slow to see its stop holds nobody up: the next start returns at
// once, its answer comes, and the old one's is dropped when it ends at last.
TEST(HintSearch, AStartWhileACancelledSearchStillRunsDoesNotWaitForIt)
{
    std::latch hold(1);
    std::atomic<int> calls{0};
    std::atomic<bool> oldEnded{false};
    std::atomic<bool> released{false};
    const auto release = [&] {
        if (!released.exchange(true))
            hold.count_down();
    };
    THintSearch search([&](const TSolveInput&, const TSolveLimits&) {
        if (calls++ > 0)
            return lineOf({{2, 3, 4}}, 1);
        hold.wait(); // deaf to its stop until the test lets it go
        oldEnded = true;
        return lineOf({{1, 1, 1}}, 1);
    });
    // Should the start wait for the old search after all, this lets it go in the end, and
    // the test fails rather than hangs.
    std::thread rescue([&] {
        for (int i = 0; i < 600 && !oldEnded; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release();
    });
    QSignalSpy answered(&search, &THintSearch::answered);
    search.start(TSolveInput{}, std::chrono::hours(1));
    QTRY_VERIFY_WITH_TIMEOUT(calls == 1, 20000);

    search.start(TSolveInput{}, std::chrono::hours(1));
    EXPECT_FALSE(oldEnded) << "the new start waited for the cancelled search";
    EXPECT_TRUE(search.running());
    ASSERT_TRUE(answeredNow(answered));
    EXPECT_EQ(answered.at(0).at(0).value<TSolution>().Moves.at(0), (TSolverMove{2, 3, 4}));

    release();
    rescue.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(answered.count(), 1) << "the cancelled search's answer got through";
}

TEST(HintSearch, ASolverThatFailsAnswersThatItFoundNothing)
{
    THintSearch search([](const TSolveInput&, const TSolveLimits&) -> TSolution { throw std::bad_alloc(); });
    QSignalSpy answered(&search, &THintSearch::answered);
    search.start(TSolveInput{}, std::chrono::seconds(1));
    ASSERT_TRUE(answeredNow(answered));
    EXPECT_EQ(answered.at(0).at(0).value<TSolution>().Status, TSolveStatus::NotFound);
    EXPECT_FALSE(search.running());
}

TEST(HintSearch, ASearchStillRunningAtTheEndIsStoppedAndWaitedFor)
{
    ScriptedSolver solver;
    solver.waitingCalls = 1;
    solver.untilTimeUp = true;
    solver.answers = {lineOf({}, 0, TSolveStatus::NotFound)};
    {
        THintSearch search(solver.function());
        search.start(TSolveInput{}, std::chrono::hours(1));
        QTRY_VERIFY_WITH_TIMEOUT(solver.thinking == 1, 20000);
    }
    EXPECT_EQ(solver.thinking, 0);
    EXPECT_TRUE(solver.calls.at(0).timeUpAtEnd);
}

TEST_F(Hint, AnAnswerThatComesWhileADialogIsOpenIsDropped)
{
    ScriptedSolver solver;
    solver.waitingCalls = 1;
    solver.answers = {lineOf({{4, 5, 3}}, 1)};
    m_solve = solver.function();
    ASSERT_TRUE(startActive());
    arrange({{5, 3, 3}}, 100);
    QSignalSpy answered(&m_form->board().hintSearch(), &THintSearch::answered);
    key(Qt::Key_H);
    bool inside = false;
    QTimer::singleShot(0, [&] {
        auto* info = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(info, nullptr);
        solver.released = true;
        inside = answeredNow(answered);
        EXPECT_FALSE(m_form->board().hintBlink().active());
        info->done(mrOk);
    });
    m_form->toolbar().button(TMainCommand::Info).click();
    EXPECT_TRUE(inside);
    EXPECT_FALSE(m_form->board().hintBlink().active());
    EXPECT_TRUE(iconFrame().isNull());
    EXPECT_GT(m_form->session().TimeLeft, 100 - 25) << "not paid";
}

TEST_F(Hint, BeforeTheFirstGameHDoesNothing)
{
    ASSERT_TRUE(start());
    QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier);
    QApplication::sendEvent(m_form.get(), &h);
    EXPECT_FALSE(m_form->board().hintSearch().running());
    EXPECT_FALSE(m_form->board().hintBlink().active());
}

// ---- The options dialog and the editor by keys ----

class DialogKeys : public testing::Test {
protected:
    DialogKeys() { dlg.setEditor(&editor); }

    static void key(QWidget& window, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), Qt::Key(k), mods);
    }

    TLevelCollection levels;
    TOptionDlg dlg{levels};
    TEditDlg editor;
};

TEST_F(DialogKeys, CursorKeysMoveTheThumbnailFrameWhereverTheFocusIs)
{
    dlg.choice = {.LevelNo = 15, .TimedMode = true, .SoundOn = true};
    whenShown(dlg, [&] {
        struct Step { int key; int level; };
        const Step steps[] = {
            {Qt::Key_Right, 16}, {Qt::Key_Up, 6},     {Qt::Key_Up, 6},       {Qt::Key_End, 10},
            {Qt::Key_Right, 10}, {Qt::Key_PageDown, 100}, {Qt::Key_Home, 91}, {Qt::Key_Left, 91},
            {Qt::Key_PageUp, 1}, {Qt::Key_Down, 11},
        };
        for (const Step& step : steps) {
            key(dlg, step.key);
            EXPECT_EQ(dlg.SelectedLevel, step.level) << "key " << std::hex << step.key;
        }
        // The frame moved with it, drawn as a click draws it.
        const QPoint o = TOptionDlg::thumbnailOrigin(11);
        EXPECT_EQ(dlg.surface().pixel(o.x(), o.y() + 14), qRgb(0, 0, 0));
        EXPECT_EQ(dlg.surface().pixel(TOptionDlg::thumbnailOrigin(1).x(), TOptionDlg::thumbnailOrigin(1).y() + 14),
                  qRgb(192, 192, 192));
        // The thumbnails have the focus from the opening on.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg.box));
        // Tab still reaches every control from there.
        std::set<QWidget*> reached;
        for (int i = 0; i < 6; ++i) {
            key(dlg, Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        for (QWidget* control : std::initializer_list<QWidget*>{dlg.CancelBtn, dlg.OKBtn, dlg.sndBox, dlg.timebox, dlg.EditBtn})
            EXPECT_EQ(reached.count(control), 1u) << control->objectName().toStdString();
        EXPECT_EQ(reached.count(dlg.box), 0u) << "Tab passes the thumbnails by";
        for (int i = 0; i < 6 && QApplication::focusWidget() != dlg.sndBox; ++i)
            key(dlg, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg.sndBox));
        // Space ticks the focused check box; an arrow takes the focus to the thumbnails.
        key(dlg, Qt::Key_Space);
        key(dlg, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg.box));
        key(dlg, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.choice.LevelNo, 21);
    EXPECT_FALSE(dlg.choice.SoundOn);
}

// Arrows then Enter take the level chosen, wherever the focus stood; a click on a thumbnail
// moves no focus, so Enter after it still presses the focused button.
TEST_F(DialogKeys, ArrowsThenEnterTakeTheLevelAndAClickLeavesTheFocusAlone)
{
    for (QWidget* focus : std::initializer_list<QWidget*>{dlg.CancelBtn, dlg.EditBtn, dlg.timebox}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        dlg.choice = {.LevelNo = 15, .TimedMode = true, .SoundOn = true};
        whenShown(dlg, [&] {
            focus->setFocus();
            key(dlg, Qt::Key_Right);
            key(dlg, Qt::Key_Down);
            key(dlg, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.ShowModal(), mrOk);
        EXPECT_EQ(dlg.choice.LevelNo, 26);
    }
    dlg.choice = {.LevelNo = 15, .TimedMode = true, .SoundOn = true};
    whenShown(dlg, [&] {
        dlg.CancelBtn->setFocus();
        const QPoint o = TOptionDlg::thumbnailOrigin(3);
        QTest::mouseClick(dlg.box, Qt::LeftButton, {}, o + QPoint(10, 10));
        EXPECT_EQ(dlg.SelectedLevel, 3);
        EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.CancelBtn));
        key(dlg, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    EXPECT_EQ(dlg.choice.LevelNo, 15);
}

TEST_F(DialogKeys, WithNoThumbnailFramedTheFirstCursorKeyFramesLevelOne)
{
    dlg.choice = {.LevelNo = 0, .TimedMode = true, .SoundOn = true};
    whenShown(dlg, [&] {
        key(dlg, Qt::Key_End);
        EXPECT_EQ(dlg.SelectedLevel, 1);
        key(dlg, Qt::Key_End);
        EXPECT_EQ(dlg.SelectedLevel, 10);
        key(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    EXPECT_EQ(dlg.choice.LevelNo, 0) << "Abbruch keeps the choice";
}

TEST_F(DialogKeys, TheEditorTogglesTheCellUnderItsCursorWithSpace)
{
    editor.EditPattern = TLevelPattern{};
    whenShown(editor, [&] {
        EXPECT_FALSE(editor.cursorShown());
        key(editor, Qt::Key_Right);  // shows it on (1, 1)
        key(editor, Qt::Key_Right);
        key(editor, Qt::Key_Down);
        key(editor, Qt::Key_Space);
        EXPECT_EQ(editor.cursorCell(), QPoint(2, 2));
        EXPECT_EQ(editor.overlay->frame(0), QRect(40, 40, 22, 22)) << "framed in the gaps round cell (2, 2)";
        EXPECT_NE(editor.EditPattern(2, 2), 0);
        key(editor, Qt::Key_End);
        key(editor, Qt::Key_Space);
        key(editor, Qt::Key_Space);
        key(editor, Qt::Key_Space);
        EXPECT_NE(editor.EditPattern(8, 2), 0);
        // The cell's picture is drawn as a click draws it.
        EXPECT_EQ(editor.surface().pixel(18 + 24 * 7 + 2, 18 + 24 + 2), editor.cellPicture().pixel(2, 2));
        // A press hides the cursor; then Space is the focused button's again: OK.
        QTest::mouseClick(editor.PaintBox1, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(editor.cursorShown());
        key(editor, Qt::Key_Space);
    });
    EXPECT_EQ(editor.ShowModal(), mrOk);
    EXPECT_NE(editor.EditPattern(2, 2), 0);
    EXPECT_EQ(std::count_if(editor.EditPattern.Cells.begin(), editor.EditPattern.Cells.end(), [](uint8_t b) { return b != 0; }), 2);

    // Opened again, the cursor is hidden and comes back where it was; Esc cancels.
    whenShown(editor, [&] {
        EXPECT_FALSE(editor.cursorShown());
        key(editor, Qt::Key_Up);
        EXPECT_EQ(editor.cursorCell(), QPoint(8, 2));
        key(editor, Qt::Key_Escape);
    });
    EXPECT_EQ(editor.ShowModal(), mrCancel);
}

} // namespace

// The rules help of the language lists the keys, in a section the contents lead to.
TEST(KeysHelp, TheRulesNameEveryKeyInASectionOfTheirOwn)
{
    THelpWindow help;
    help.SetHelpFile(HelpFilePath(QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/"), QStringLiteral("MORBIX.HLP")));
    ASSERT_TRUE(help.Contents());
    THelpBrowser& browser = *help.browser();
    const QTextCursor link = browser.document()->find(expected("Spielen mit der Tastatur"));
    ASSERT_FALSE(link.isNull());
    QTextCursor inside(browser.document());
    inside.setPosition(link.selectionStart() + 1);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(inside).center());
    EXPECT_EQ(browser.currentTopic(), QStringLiteral("Tastatur"));

    // The window shows one topic at a time: this one.
    const QString section = browser.document()->toPlainText();
    for (const char* name : {"Pfeiltasten", "Pos1", "Ende", "Bild auf", "Bild ab", "Leertaste", "Eingabe", "Pause", "Tipp",
                             "Strg+N", "F2", "F5", "Strg+O", "Strg+H", "F1", "Umschalt+F1", "Strg+Q", "Esc", "Tab"})
        EXPECT_TRUE(section.contains(expected(name))) << name;
}

// Both help windows: a link and back by Alt+Left or Backspace; Esc and Ctrl+W close.
TEST(KeysHelp, BackKeysReturnToTheTopicBeforeAndEscOrCtrlWClose)
{
    struct Close {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    for (const char* file : {"MORBIX.HLP", "TOLLWERK.HLP"}) {
        for (const Close close : {Close{Qt::Key_Escape, Qt::NoModifier}, Close{Qt::Key_W, Qt::ControlModifier}}) {
            SCOPED_TRACE(std::string(file) + (close.key == Qt::Key_W ? " Ctrl+W" : " Esc"));
            THelpWindow help;
            help.SetHelpFile(QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/") + QLatin1String(file));
            ASSERT_TRUE(help.Contents());
            THelpBrowser& browser = *help.browser();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
            const QString contents = browser.currentTopic();
            EXPECT_FALSE(browser.back()) << "nothing to go back to yet";
            for (const auto& [key, mods] : {std::pair{Qt::Key_Left, Qt::KeyboardModifiers(Qt::AltModifier)},
                                            std::pair{Qt::Key_Backspace, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
                // The first link of the contents leads to another topic.
                const int linked = [&] {
                    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
                        for (auto it = b.begin(); !it.atEnd(); ++it)
                            if (it.fragment().charFormat().isAnchor()
                                && it.fragment().charFormat().anchorHref().startsWith(QLatin1Char('#')))
                                return it.fragment().position();
                    return -1;
                }();
                ASSERT_GE(linked, 0);
                QTextCursor inside(browser.document());
                inside.setPosition(linked + 1);
                QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(inside).center());
                ASSERT_NE(browser.currentTopic(), contents);
                QTest::keyClick(&browser, key, mods);
                EXPECT_EQ(browser.currentTopic(), contents);
            }
            ASSERT_TRUE(help.isOpen());
            QTest::keyClick(&browser, close.key, close.mods);
            EXPECT_FALSE(help.isOpen());
        }
    }
}
