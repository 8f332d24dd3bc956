// The main window: the frame, the one-second clock, the dialogs, the commands, and the
// program's start and end.
#include "ui/MainForm.h"

#include "art/Art.h"
#include "data/WindowSettings.h"
#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/Gauge.h"
#include "platform/HelpWindow.h"
#include "platform/Label.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"
#include "ui/GiveUpDlg.h"
#include "ui/HighscoreDlg.h"
#include "ui/InfoDialog.h"
#include "ui/Language.h"
#include "ui/NoLineDlg.h"
#include "ui/OptionDlg.h"
#include "ui/Splash.h"
#include "ui/Toolbar.h"
#include "ui/Version.h"
#include "ui/WaitNotice.h"
#include "view/BoardDrawing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

const char* const MainTitle = ProgramTitle;

} // namespace

TMainForm::TMainForm(TMainFormEnv env)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_env(std::move(env)),
      m_icon(artPicture(QStringLiteral("icon"))),
      box(new TPaintBox(QSize(BoardAreaWidth, BoardAreaHeight), this)),
      m_board(new TBoardPresenter(*box, *this, m_env.random, m_env.levels, m_env.solve)),
      m_dialogs(*this, m_icon, m_env.levels, m_env.settings, m_env.errors)
{
    setObjectName(QStringLiteral("MainForm"));
    setFixedSize(BoardAreaWidth, ToolbarHeight + BoardAreaHeight);
    setWindowTitle(QStringLiteral("Morbix"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFont(arialFont(13, true));

    if (!m_icon.isNull())
        // Every window of the program, the help window included, carries the icon.
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(m_icon)));

    Panel1 = new TToolbar(this);
    Panel1->onCommand = [this](TMainCommand command) { runCommand({command}); };
    // First among the window's children, as the player reads them.
    Panel1->lower();

    box->setGeometry(0, ToolbarHeight, BoardAreaWidth, BoardAreaHeight);
    // Every button, every shift state: the board area alone decides what a press does.
    box->onMouseDown = [this](Qt::MouseButton, QPoint p) { m_board->press(p); };
    box->setAccessibleName(QCoreApplication::translate("TMainForm", "Spielfeld"));
    connect(m_board, &TBoardPresenter::noLineFound, this, &TMainForm::showNoLineNotice);
    connect(m_board, &TBoardPresenter::hintRefused, this, &TMainForm::showHintRefusedNotice);
    // In timed mode a screen reader says the clock at each tenth of its range.
    connect(&Panel1->clock(), &TGauge::stepReached, m_board, [this] {
        if (Panel1->clock().isVisible())
            m_board->tellClock();
    });

    Paustext = new TLabel(this);
    Paustext->setGeometry(80, 188, 209, 77);
    Paustext->setFont(arialFont(19, true));
    Paustext->setTextColor(Qt::white);
    // The notice lies over the silver drawing: a black ring keeps it readable.
    Paustext->setHalo(Qt::black);
    Paustext->setAlignment(Qt::AlignHCenter);
    Paustext->setWordWrap(true);
    Paustext->setCaption(
        QCoreApplication::translate("TMainForm", "Spiel angehalten! Linke Maustaste zum weitermachen."));
    Paustext->onMouseDown = [this](Qt::MouseButton, QPoint p) { m_board->press(p); };
    Paustext->hide();
    Paustext->raise();

    // The window itself takes the keys: none of its controls takes the focus.
    setFocusPolicy(Qt::StrongFocus);

    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    m_help = std::make_unique<THelpWindow>(this);
    m_env.settings.Ini().setLockWaiter(new TLockWaitNotice(this));
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate(const TWindowSettings& stored)
{
    placeWindow(int16_t(stored.Left), int16_t(stored.Top));
    game().start(stored.Options);
    ShowTimedControls(session().TimedMode);
    m_board->prepare(m_env.boardPictures.valid() ? m_env.boardPictures.get() : loadBoardPictures(), m_env.sound,
                     m_env.ticks, m_env.dataDir);
    game().SetupBoard(false);
    // The board area shows the new board from the start; later it only changes by drawing.
    m_board->RepaintBoard();
}

void TMainForm::placeWindow(int16_t left, int16_t top)
{
    QRect frame(left, top, width(), height());
    // A position saved on a screen that is gone would hide the window: keep it reachable.
    bool visible = false;
    for (const QScreen* screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(frame);
    if (!visible && !QGuiApplication::screens().isEmpty())
        frame.moveTopLeft(QPoint(DefaultWindowLeft, DefaultWindowTop));
    move(frame.topLeft());
}

void TMainForm::createDialogs(const TEntryScrambler& scrambler)
{
    m_dialogs.create(scrambler);
}

bool TMainForm::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::Paint && !m_soundStarted)
        QTimer::singleShot(0, this, &TMainForm::startSound);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    // A Wayland compositor need not focus a new window: there the first exposure begins too.
    if (e->type() == QEvent::Paint && !m_activated && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
    // Nobody plays a minimized window: in timed mode, with the clock running, it pauses as
    // the pause button does (a dialog that stops the clock is left to its own end).
    if (e->type() == QEvent::WindowStateChange && isMinimized() && m_activated && Timer.isActive())
        runCommand({TMainCommand::Pause});
    return result;
}

void TMainForm::startSound()
{
    if (m_soundStarted || !m_board->prepared())
        return;
    m_soundStarted = true;
    m_board->preloadCues();
}

void TMainForm::FormActivate()
{
    // Only the first activation counts: not the return from a dialog or another program.
    if (m_activated)
        return;
    m_activated = true;
    startSound();
    if (m_dialogs.made().splash)
        m_dialogs.made().splash->ShowModal();
    setWindowTitle(QString::fromLatin1(MainTitle));
    m_board->beginPlay();
    StartTicks();
}

void TMainForm::keyPressEvent(QKeyEvent* e)
{
    const std::optional<TMainKey> key = mainKeyFor(e->key(), e->modifiers());
    if (!key) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    // A held key repeats only as a cursor step: a held Space or P must not go on playing.
    if (e->isAutoRepeat() && key->command != TMainCommand::MoveCursor)
        return;
    // While paused every key of the game resumes, as a press on the board does, and does
    // nothing else. The board keys stand for presses on the board area, so a finished game
    // takes none of them.
    if (session().State == gsPaused) {
        game().ResumeGame();
        return;
    }
    if (isBoardKey(key->command) && session().State != gsPlaying)
        return;
    runCommand(*key);
}

void TMainForm::runCommand(const TMainKey& key)
{
    switch (key.command) {
    case TMainCommand::ChooseKind:
    case TMainCommand::MoveCursor:
    case TMainCommand::PlayCell:
    case TMainCommand::Hint:
    case TMainCommand::TellClock: m_board->boardKey(key); break;
    case TMainCommand::Pause:
        // Untimed play has nothing to pause: the button is off, and so is its key.
        if (Panel1->button(TMainCommand::Pause).isEnabled())
            PauseBtnClick();
        break;
    case TMainCommand::NewGame: NewBtnClick(); break;
    case TMainCommand::Restart: RestartBtnClick(); break;
    case TMainCommand::Options: OptionBtnClick(); break;
    case TMainCommand::HighScores: HighScore_ButtonClick(); break;
    case TMainCommand::Rules: RulesBtnClick(); break;
    case TMainCommand::Catalogue: TollwerkBtnClick(); break;
    case TMainCommand::Info: InfoBtnClick(); break;
    case TMainCommand::Quit: ExitBtnClick(); break;
    }
}

void TMainForm::TimerTimer()
{
    game().ClockTick();
}

void TMainForm::NewBtnClick() { game().NewGame(); }
void TMainForm::RestartBtnClick() { game().RestartGame(); }
void TMainForm::PauseBtnClick() { game().PauseGame(); }
void TMainForm::OptionBtnClick()
{
    m_optionsConfirmed = false;
    game().ChangeOptions();
    // What OK confirmed is kept at once, not only at the close.
    if (m_optionsConfirmed)
        SaveSettings();
    m_optionsConfirmed = false;
    // Sound turned on: the connection is made now, so that the next cue plays in full.
    if (m_soundStarted && session().SoundOn)
        m_board->preloadCues();
}
void TMainForm::ExitBtnClick() { close(); }

void TMainForm::HighScore_ButtonClick()
{
    const TTicksOff ticksOff(*this);
    m_dialogs.highscore().ShowModal(0, 0);
}

void TMainForm::InfoBtnClick()
{
    const TTicksOff ticksOff(*this);
    m_dialogs.info().ShowModal();
}

void TMainForm::RulesBtnClick() { showHelp(RulesHelpFile, "Das_Spiel"); }
void TMainForm::TollwerkBtnClick() { showHelp(ContactHelpFile, "Inhalt"); }

void TMainForm::showHelp(const char* file, const char* topic)
{
    const TTicksOff ticksOff(*this);
    // Reading the rules never costs the game, nor stops the clock to think by: timed play
    // pauses as the pause button does, until the player resumes.
    runCommand({TMainCommand::Pause});
    m_help->Quit();
    m_help->SetHelpFile(HelpFilePath(QString::fromStdString(m_env.dataDir), QString::fromLatin1(file)));
    if (m_help->Contents())
        m_help->JumpId(QString::fromLatin1(topic));
}

// ---- The game's requests outside the board area ----

void TMainForm::SetClockRange(int16_t n) { Panel1->SetClockRange(n); }
void TMainForm::ShowClock(int16_t n) { Panel1->ShowClock(n); }
void TMainForm::Notice(TNotice which) { m_dialogs.notice(which).ShowModal(); }
bool TMainForm::ConfirmAbandon()
{
    // What the options' OK confirmed is kept before the question.
    if (m_optionsConfirmed)
        SaveSettings();
    return m_dialogs.giveUp().ShowModal() == mrOk;
}
bool TMainForm::RunOptionsDialog(TGameOptions& choice)
{
    TOptionDlg& options = m_dialogs.options();
    options.choice = choice;
    if (options.ShowModal() != mrOk)
        return false;
    choice = options.choice;
    m_optionsConfirmed = true;
    return true;
}
void TMainForm::EnterHighScore(int32_t score) { m_dialogs.highscore().ShowModal(score, 1); }

void TMainForm::ShowPauseNotice(bool on)
{
    Paustext->setVisible(on);
    if (on)
        Paustext->raise();
}

void TMainForm::ShowTimedControls(bool on) { Panel1->showTimed(on); }
void TMainForm::StopTicks() { Timer.stop(); }
void TMainForm::StartTicks() { Timer.start(); }

void TMainForm::showHintRefusedNotice()
{
    TNoLineDlg& notice = m_dialogs.noLine();
    notice.setRefused();
    // The clock stands while the notice is open, as under the notice of no line.
    const TTicksOff ticksOff(*this);
    notice.ShowModal();
}

void TMainForm::showNoLineNotice(bool proven)
{
    TNoLineDlg& notice = m_dialogs.noLine();
    notice.setProven(proven);
    // The clock stands while the notice is open.
    const TTicksOff ticksOff(*this);
    notice.ShowModal();
}
