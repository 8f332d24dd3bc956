// The main window: toolbar, board area and palette, the one-second clock, and the program's
// start and end.
#include "ui/Main.h"

#include "data/Levels.h"
#include "data/WindowSettings.h"
#include "platform/Gauge.h"
#include "platform/HelpWindow.h"
#include "platform/PaintBox.h"
#include "platform/SoundService.h"
#include "platform/TickCounter.h"
#include "platform/Widgets.h"
#include "platform/ini/IniFile.h"
#include "ui/Done.h"
#include "ui/Edit.h"
#include "ui/Endgame.h"
#include "ui/Fault.h"
#include "ui/Gameover.h"
#include "ui/Giveup.h"
#include "ui/Highscor.h"
#include "ui/Infodlg.h"
#include "ui/Options.h"
#include "ui/Splasher.h"
#include "view/CellAnimations.h"
#include "view/BoardDrawing.h"
#include "view/SoundCues.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>

namespace {

const char* const MainTitle = "Morbix V2.0";

// Milliseconds since midnight, at most 86,399,999, so the cast loses nothing. It is the seed when
// the environment brings no timeOfDaySeed of its own.
uint32_t timeOfDay()
{
    return uint32_t(QTime::currentTime().msecsSinceStartOfDay());
}

} // namespace

// Builds the widgets and loads the pictures only. The drawing, animation and sound objects come in
// FormCreate and the dialogs in CreateDialogs. Both have to run before the window is used, since
// most methods below dereference those pointers unchecked.
TMainForm::TMainForm(TLevelCollection& levels, TSeededRandom& random, TMainFormEnv env)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_env(std::move(env)),
      m_levels(levels),
      m_random(random),
      m_game(*this, random, levels),
      m_settings(m_env.settingsPath),
      m_errorBox(this),
      m_errors(m_env.errors ? m_env.errors : &m_errorBox)
{
    setObjectName(QStringLiteral("MainForm"));
    // 33 pixels of toolbar above the 400 of the board area.
    setFixedSize(480, 433);
    setWindowTitle(QStringLiteral("Morbix"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFont(arialFont(13, true));

    m_icon = artPicture(QStringLiteral("icon"));
    if (!m_icon.isNull())
        // Every window of the program, the help window included, carries the icon.
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(m_icon)));

    Panel1 = new TPanel(this);
    Panel1->setGeometry(0, 0, 480, 33);

    // The nine toolbar buttons, left to right.
    NewBtn = addButton(4, 25, "btn_new", 2, 3, QStringLiteral("Neu beginnen"), &TMainForm::NewBtnClick);
    RestartBtn = addButton(28, 25, "btn_restart", 1, -1, QStringLiteral("Spiel wiederholen"),
                           &TMainForm::RestartBtnClick);
    PauseBtn = addButton(52, 25, "btn_pause", 1, -1, QStringLiteral("Spiel anhalten"), &TMainForm::PauseBtnClick);
    OptionBtn = addButton(76, 25, "btn_options", 1, -1, QStringLiteral("Einstellungen"),
                          &TMainForm::OptionBtnClick);
    ExitBtn = addButton(100, 25, "btn_exit", 1, 2, QStringLiteral("Spiel beenden"), &TMainForm::ExitBtnClick);
    HighScore_Button = addButton(132, 25, "btn_highscore", 1, -1, QStringLiteral("Bestenliste"),
                                 &TMainForm::HighScore_ButtonClick);
    RulesBtn = addButton(398, 25, "btn_rules", 1, 2, QStringLiteral("Spielregeln"), &TMainForm::RulesBtnClick);
    InfoBtn = addButton(422, 25, "btn_info", 1, 2, QStringLiteral("Info"), &TMainForm::InfoBtnClick);
    TollwerkBtn = addButton(446, 29, "btn_tollwerk", 1, -1, QStringLiteral("Tollwerk"),
                            &TMainForm::TollwerkBtnClick);

    Gtime = new TGauge(Panel1);
    Gtime->setGeometry(168, 8, 221, 17);
    ttext = new TLabel(Panel1);
    ttext->setGeometry(248, 10, 65, 13);
    ttext->setFont(dialogFont(11));
    ttext->setTextColor(Qt::white);
    ttext->setAlignment(Qt::AlignHCenter);
    ttext->setCaption(QStringLiteral("0"));
    // The label lies over the middle of the gauge; presses on it pass through to what is beneath.
    ttext->setAttribute(Qt::WA_TransparentForMouseEvents);

    box = new TPaintBox(QSize(480, 400), this);
    box->setGeometry(0, 33, 480, 400);
    // The point is relative to the paint box, so y 0 is the first row below the toolbar. The hit
    // areas in boxMouseDown count from there.
    box->onMouseDown = [this](Qt::MouseButton button, QPoint p) { boxMouseDown(button, p.x(), p.y()); };

    Paustext = new TLabel(this);
    Paustext->setGeometry(80, 188, 209, 77);
    Paustext->setFont(arialFont(19, true));
    Paustext->setTextColor(Qt::white);
    // The notice lies over the silver drawing: a black ring keeps it readable.
    Paustext->setHalo(Qt::black);
    Paustext->setAlignment(Qt::AlignHCenter);
    Paustext->setWordWrap(true);
    Paustext->setCaption(QStringLiteral("Spiel angehalten! Linke Maustaste zum weitermachen."));
    // These coordinates are the label's own, not the paint box's. While the game is paused
    // boxMouseDown resumes without reading them, so the difference has no effect then.
    Paustext->onMouseDown = [this](Qt::MouseButton button, QPoint p) { boxMouseDown(button, p.x(), p.y()); };
    Paustext->hide();
    Paustext->raise();

    // Only the interval is set here; the clock first runs when FormActivate calls StartTicks.
    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    pictures = loadBoardPictures();
    m_help = std::make_unique<THelpWindow>();
}

TMainForm::~TMainForm() = default;

// Panel1 must exist already, as it becomes the parent and x counts from its left edge. The handler
// is a pointer to a member function, called on this window at each click.
TSpeedButton* TMainForm::addButton(int x, int width, const char* picture, int numGlyphs, int margin,
                                   const QString& hint, void (TMainForm::*handler)())
{
    auto* button = new TSpeedButton(Panel1);
    button->setGeometry(x, 4, width, 25);
    button->setGlyph(artPicture(QString::fromLatin1(picture)), numGlyphs);
    button->setMargin(margin);
    button->setHint(hint);
    button->onClick = [this, handler] { (this->*handler)(); };
    return button;
}

// Returns false when the levels can't be loaded. The drawing, animation and sound objects don't
// exist then, so the window must not be shown or played on.
bool TMainForm::FormCreate()
{
    // ProgramDir and SettingsFile come with the environment the window was made with.
    m_game.ClearBoards();
    session().SelectedKind = 1;
    session().TimeLeft = 0;

    if (!LoadLevels(m_levels, m_settings, m_env.programDir, *m_errors))
        return false;

    // The window keeps the low 16 bits of what the file holds.
    const TWindowSettings stored = ReadWindowSettings(m_settings);
    // A stored 65530 becomes -6, so a position slightly left of or above the screen's origin
    // survives the narrowing.
    placeWindow(int16_t(stored.Left), int16_t(stored.Top));
    session().LevelNo = int16_t(stored.LevelNo);
    session().SoundOn = stored.SoundOn;
    session().TimedMode = stored.TimedMode;

    ShowTimedControls(session().TimedMode);
    // Seeding comes before BuildDissolveOrder and SetupBoard, because the dissolve order is drawn
    // from this generator and the game holds the same one.
    m_random.Seed(m_env.timeOfDaySeed ? m_env.timeOfDaySeed() : timeOfDay());

    TTickSource& ticks = m_env.ticks ? *m_env.ticks : systemTicks();
    if (!m_env.sound)
        m_ownSound = std::make_unique<TThreadedSoundService>(makePulseAudio());
    // The window owns a sound service only when the environment supplies none; a supplied one
    // stays the caller's.
    m_cues = std::make_unique<TSoundCues>(session(), m_env.sound ? *m_env.sound : *m_ownSound,
                                          m_env.programDir);
    m_cues->PreloadCues();
    DissolveOrder = BuildDissolveOrder(m_random);
    m_drawing = std::make_unique<TBoardDrawing>(session(), *box, pictures);
    // The animations take the drawing and the dissolve order, so both are made first.
    m_animations = std::make_unique<TCellAnimations>(*m_drawing, DissolveOrder, ticks);
    m_drawing->createCellBuffer();

    // The game draws and plays sounds through the TGameView methods below, which need m_drawing,
    // m_animations and m_cues. Hence the board is set up after all three.
    m_game.SetupBoard(false);
    // The board area shows the new board from the start; later it only changes by drawing.
    RepaintBoard();
    return true;
}

void TMainForm::placeWindow(int16_t left, int16_t top)
{
    QRect frame(left, top, width(), height());
    // A position saved on a screen that is gone would hide the window: keep it reachable.
    bool visible = false;
    // Any overlap with one screen's usable area is enough, even a narrow strip. On a single screen
    // 1920 wide, a saved left of 2000 overlaps nothing and the window moves to (100, 50).
    for (const QScreen* screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(frame);
    if (!visible && !QGuiApplication::screens().isEmpty())
        frame.moveTopLeft(QPoint(100, 50));
    move(frame.topLeft());
}

// Needs the levels and the session that the options dialog works on, and the icon loaded by the
// constructor. The main window is handed to each dialog as its parent.
void TMainForm::CreateDialogs(const TEntryScrambler& scrambler)
{
    m_dialogs.endGame = new TEndGameDlg(this, m_icon);
    m_dialogs.info = new TInfoDialog(this, m_icon);
    m_dialogs.splash = new TSplash(this);
    m_dialogs.fault = new TFaultDlg(this, m_icon);
    m_dialogs.gameOver = new TGameOverDlg(this, m_icon);
    m_dialogs.done = new TDoneDlg(this, m_icon);
    m_dialogs.giveUp = new TGiveUpDlg(this, m_icon);
    m_dialogs.options = new TOptionDlg(session(), m_levels, this);
    m_dialogs.highscore = new THighscoreDlg(QIcon(QPixmap::fromImage(m_icon)), m_settings, scrambler, *m_errors, this);
    m_dialogs.edit = new TEditDlg(this);
    // The options dialog opens the level editor itself, so it is given the editor once both exist.
    m_dialogs.options->setEditor(m_dialogs.edit);
}

// The base class handles the event first; FormActivate may then block in the splash dialog.
bool TMainForm::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TMainForm::FormActivate()
{
    // Only the first activation counts: not the return from a dialog or another program.
    if (m_activated)
        return;
    // Set before the splash is shown: when the splash closes, this window is activated again, and
    // without the flag set the splash would come up a second time.
    m_activated = true;
    if (m_dialogs.splash)
        m_dialogs.splash->ShowModal();
    setWindowTitle(QString::fromLatin1(MainTitle));
    // Seeded anew after the splash, so the time the player took to close it enters the random
    // sequence.
    m_random.Seed(m_env.timeOfDaySeed ? m_env.timeOfDaySeed() : timeOfDay());
    session().State = gsPlaying;
    // The clock starts only now, so the time spent on the splash doesn't count.
    StartTicks();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // A second close event after the confirmed one passes straight through. Otherwise the question
    // would come again and FormClose would free the buffer and write the settings twice.
    if (m_closing) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    m_closing = true;
    FormClose();
    e->accept();
}

// The clock rests while the question is open. It restarts whatever the answer; after a yes,
// FormClose stops it again. Without the dialog the answer is no and the window stays open.
bool TMainForm::FormCloseQuery()
{
    StopTicks();
    const bool canClose = m_dialogs.endGame && m_dialogs.endGame->ShowModal() == mrOk;
    StartTicks();
    return canClose;
}

void TMainForm::FormClose()
{
    m_drawing->freeCellBuffer();
    StopTicks();
    m_help->Quit();
    // Only a failed write is caught here; closeEvent still accepts the event afterwards. Position,
    // level, sound and timed mode are saved as they stand at this moment.
    try {
        WriteWindowSettings(m_settings, {x(), y(), session().LevelNo, session().SoundOn, session().TimedMode},
                            m_levels);
    } catch (const EIniWriteError& error) {
        // The file on disk is as it was before the failed write; the program still ends.
        m_errors->ShowError(error.what());
    }
}

void TMainForm::boxMouseDown(Qt::MouseButton, int X, int Y)
{
    // Any press while paused only resumes; it is not also played as a move or a choice.
    if (session().State == gsPaused) {
        m_game.ResumeGame();
        return;
    }
    if (session().State != gsPlaying)
        return;
    if (X >= 420 && X <= 460) {
        for (int16_t k = 1; k <= 6; ++k) {
            // The integer division adds one empty 44-pixel slot after every second icon: the tops
            // are 26, 70, 158, 202, 290 and 334. Each icon takes 41 rows, and a press between
            // icons chooses nothing.
            const int t = (k - 1 + (k - 1) / 2) * 44 + 26;
            if (Y >= t && Y <= t + 40) {
                m_game.SelectKind(k);
                break;
            }
        }
        return;
    }
    // Signed 16-bit divisions that truncate toward zero, as the hit areas rely on.
    const int16_t c = int16_t(int16_t(X + 20) / 44);
    // Cells are 44 pixels apart and the first starts at 24: Y 24 to 67 gives row 1, and 332 to 375
    // gives row 8. Y 23 gives 43 / 44 = 0, which the check below rejects.
    const int16_t r = int16_t(int16_t(Y + 20) / 44);
    if (c >= 1 && c <= 8 && r >= 1 && r <= 8)
        m_game.MakeMove(c, r);
}

void TMainForm::boxPaint()
{
    RepaintBoard();
}

// StartTicks doesn't look at the timed mode, so what a tick means is left to the game.
void TMainForm::TimerTimer()
{
    m_game.ClockTick();
}

void TMainForm::NewBtnClick() { m_game.NewGame(); }
void TMainForm::RestartBtnClick() { m_game.RestartGame(); }
void TMainForm::PauseBtnClick() { m_game.PauseGame(); }
void TMainForm::OptionBtnClick() { m_game.ChangeOptions(); }
// Goes through closeEvent, so the button asks the same question as the title bar's close button.
void TMainForm::ExitBtnClick() { close(); }

void TMainForm::HighScore_ButtonClick()
{
    StopTicks();
    // Zeros open the list just for viewing; EnterHighScore passes the score and 1 instead.
    m_dialogs.highscore->ShowModal(0, 0);
    StartTicks();
}

void TMainForm::InfoBtnClick()
{
    StopTicks();
    m_dialogs.info->ShowModal();
    StartTicks();
}

void TMainForm::RulesBtnClick() { showHelp("MORBIX.HLP", "Das_Spiel"); }
void TMainForm::TollwerkBtnClick() { showHelp("TOLLWERK.HLP", "Inhalt"); }

// The clock is stopped while the help is being opened. Help already open is ended before the file
// changes, and the jump to the topic is tried only if the contents could be opened.
void TMainForm::showHelp(const char* file, const char* topic)
{
    StopTicks();
    m_help->Quit();
    // The two parts are joined as they are, so programDir has to end with its separator.
    m_help->SetHelpFile(QString::fromStdString(m_env.programDir) + QString::fromLatin1(file));
    if (m_help->Contents())
        m_help->JumpId(QString::fromLatin1(topic));
    StartTicks();
}

// ---- TGameView ----

void TMainForm::DrawCell(int16_t c, int16_t r) { m_drawing->DrawCell(c, r); }
void TMainForm::DrawPaletteIcon(int16_t k) { m_drawing->DrawPaletteIcon(k); }
void TMainForm::RepaintBoard() { m_drawing->RepaintBoard(); }
// The leading :: reaches the free function; without it the name would find this method itself,
// which hides the other.
void TMainForm::SetClockRange(int16_t n) { ::SetClockRange(*Gtime, n); }
void TMainForm::ShowClock(int16_t n) { ::ShowClock(*Gtime, *ttext, n); }
void TMainForm::AnimatePlace(int16_t c, int16_t r) { m_animations->AnimatePlace(c, r); }
void TMainForm::AnimateDissolve(int16_t c, int16_t r) { m_animations->AnimateDissolve(c, r); }
void TMainForm::AnimateRevert(int16_t c, int16_t r) { m_animations->AnimateRevert(c, r); }
void TMainForm::PlayCue(int16_t n) { m_cues->PlayCue(n); }
void TMainForm::NoticeWrongMove() { m_dialogs.fault->ShowModal(); }
void TMainForm::NoticeLost() { m_dialogs.gameOver->ShowModal(); }
void TMainForm::NoticeSolved() { m_dialogs.done->ShowModal(); }
// Only OK counts as consent; any other way of closing the dialog keeps the current game.
bool TMainForm::ConfirmAbandon() { return m_dialogs.giveUp->ShowModal() == mrOk; }
bool TMainForm::RunOptionsDialog() { return m_dialogs.options->ShowModal() == mrOk; }
void TMainForm::EnterHighScore(int32_t score) { m_dialogs.highscore->ShowModal(score, 1); }

void TMainForm::ShowPauseNotice(bool on)
{
    Paustext->setVisible(on);
    if (on)
        Paustext->raise();
}

// An untimed game has no pause button to press and no gauge or number to show. The timer itself is
// not touched.
void TMainForm::ShowTimedControls(bool on)
{
    PauseBtn->setEnabled(on);
    Gtime->setVisible(on);
    ttext->setVisible(on);
}

void TMainForm::StopTicks() { Timer.stop(); }
// Starting a running QTimer begins its second anew. Stops and starts don't nest: one start undoes
// any number of stops.
void TMainForm::StartTicks() { Timer.start(); }
