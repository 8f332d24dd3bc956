// Playing by the keyboard: the main window's keys and where they must not act, the cell
// cursor and its overlay, the accessible names, and the options dialog and editor by keys.
#include "ui/MainFixture.h"

#include "platform/HelpWindow.h"
#include "platform/PaintBox.h"
#include "ui/Edit.h"
#include "ui/Highscor.h"
#include "ui/Options.h"
#include "view/BoardDrawing.h"
#include "view/CellOverlay.h"

#include "ModalSteps.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTextDocument>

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
        for (const char* file : {"MORBIX.HLP", "TOLLWERK.HLP"})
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
        if (!m_form->cursorShown())
            return "hidden";
        return std::to_string(m_form->cursorCell().x()) + "," + std::to_string(m_form->cursorCell().y());
    }

    // The board area as the player sees it: the paint box with what lies over it.
    QImage boardArea() const
    {
        return m_form->grab(m_form->box->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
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
        {Qt::Key_F1, none, Playing, "help Morbix - Spielregeln"},
        {Qt::Key_F1, Qt::ShiftModifier, Playing, "help Tollwerk - Spiele von Varnock"},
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
        {Qt::Key_A, none, Paused, ""},
        // A finished game takes no board key; new and restart need no question.
        {Qt::Key_3, none, Solved, ""},
        {Qt::Key_Down, none, Solved, ""},
        {Qt::Key_Return, none, Solved, ""},
        {Qt::Key_P, none, Solved, ""},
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
        if (m_form->cursorShown())
            add("cursor " + cursor());
        for (const std::string& d : dialogs.seen)
            add(d);
        if (const std::string help = takeHelpTitle(); !help.empty())
            add("help " + help);
        EXPECT_EQ(effect, c.effect) << "key " << std::hex << c.key << " mods " << int(c.mods) << " setup " << c.setup;
    }
    m_form->ShowTimedControls(true);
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
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(QApplication::activeModalWidget(), options) << "no second dialog";
        EXPECT_EQ(m_form->session().SelectedKind, 2);
        EXPECT_FALSE(m_form->cursorShown());
        checked = true;
        // The dialog itself answers Esc.
        QTest::keyClick(options->windowHandle(), Qt::Key_Escape);
    });
    position().SelectedKind = 2;
    m_form->OptionBtn->click();
    EXPECT_TRUE(checked);
    ASSERT_NE(m_form->dialogs().options, nullptr);
    EXPECT_FALSE(m_form->dialogs().options->isVisible());
}

TEST_F(Keys, CursorIsDrawnOverTheBoardAndLeavesItsPixelsAlone)
{
    ASSERT_TRUE(startActive());
    const QImage today = m_form->box->surface().convertToFormat(QImage::Format_RGB32);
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
    EXPECT_EQ(m_form->box->surface().convertToFormat(QImage::Format_RGB32), today)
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
    m_form->overlay->installEventFilter(&log);
    key(Qt::Key_Right);
    QCoreApplication::processEvents();
    m_form->overlay->removeEventFilter(&log);
    const QRegion cells = QRegion(QRect(cellOrigin(1, 1), QSize(CellSize, CellSize)))
                          + QRect(cellOrigin(2, 1), QSize(CellSize, CellSize));
    EXPECT_FALSE(log.painted.isEmpty());
    EXPECT_TRUE((log.painted - cells).isEmpty()) << "painted beyond the two cells";
}

TEST_F(Keys, ScreenReadersHearTheButtonsAndTheCellUnderTheCursor)
{
    ASSERT_TRUE(startActive());
    for (TSpeedButton* b : {m_form->NewBtn, m_form->RestartBtn, m_form->PauseBtn, m_form->OptionBtn, m_form->ExitBtn,
                            m_form->HighScore_Button, m_form->RulesBtn, m_form->InfoBtn, m_form->TollwerkBtn})
        EXPECT_EQ(b->accessibleName(), b->toolTip());

    TGameSession& s = position();
    s.Board(1, 1) = 3;
    s.Board(2, 1) = 0;
    s.Board(3, 1) = 5 + PlacedOffset;
    s.Board(4, 1) = 4;
    s.Board(5, 1) = 1 + PlacedOffset;
    const char* expected[] = {"Spalte 1, Reihe 1: grünes Dreieck", "Spalte 2, Reihe 1: leer",
                              "Spalte 3, Reihe 1: gesetzter gelber Rahmen",
                              "Spalte 4, Reihe 1: magentafarbenes Dreieck",
                              "Spalte 5, Reihe 1: gesetztes rotes Band"};
    key(Qt::Key_Right);
    for (const char* text : expected) {
        EXPECT_EQ(m_form->box->accessibleDescription(), QString::fromUtf8(text));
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
    dlg.choice = {15, true, true};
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
        // Space still ticks the focused check box, Tab moves on, Enter presses OK there.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg.CancelBtn));
        key(dlg, Qt::Key_Tab);
        key(dlg, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg.sndBox));
        key(dlg, Qt::Key_Space);
        key(dlg, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg.sndBox)) << "the arrows move the frame, not the focus";
        key(dlg, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.choice.LevelNo, 21);
    EXPECT_FALSE(dlg.choice.SoundOn);
}

TEST_F(DialogKeys, WithNoThumbnailFramedTheFirstCursorKeyFramesLevelOne)
{
    dlg.choice = {0, true, true};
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

// The rules help lists the keys, in a section the contents lead to.
TEST(KeysHelp, TheRulesNameEveryKeyInASectionOfTheirOwn)
{
    THelpWindow help;
    help.SetHelpFile(QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/MORBIX.HLP"));
    ASSERT_TRUE(help.Contents());
    THelpBrowser& browser = *help.browser();
    const QTextCursor link = browser.document()->find(QStringLiteral("Spielen mit der Tastatur"));
    ASSERT_FALSE(link.isNull());
    QTextCursor inside(browser.document());
    inside.setPosition(link.selectionStart() + 1);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(inside).center());
    EXPECT_EQ(browser.currentTopic(), QStringLiteral("Tastatur"));

    // The window shows one topic at a time: this one.
    const QString section = browser.document()->toPlainText();
    for (const char* name : {"Pfeiltasten", "Pos1", "Ende", "Bild auf", "Bild ab", "Leertaste", "Eingabe", "Pause",
                             "Strg+N", "F2", "F5", "Strg+O", "Strg+H", "F1", "Umschalt+F1", "Strg+Q", "Esc", "Tab"})
        EXPECT_TRUE(section.contains(QString::fromUtf8(name))) << name;
}
