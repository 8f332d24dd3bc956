// The main window: the frame, the toolbar, the one-second clock, the dialogs, and the
// program's start and end.
#include "ui/MainForm.h"

#include <QCoreApplication>

#include "art/Art.h"
#include "data/Levels.h"
#include "data/WindowSettings.h"
#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/Frames.h"
#include "platform/Gauge.h"
#include "platform/HelpWindow.h"
#include "platform/Label.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"
#include "platform/SoundService.h"
#include "platform/TickCounter.h"
#include "ui/EndGameDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/GiveUpDlg.h"
#include "ui/HighscoreDlg.h"
#include "ui/InfoDialog.h"
#include "ui/EditDlg.h"
#include "ui/Language.h"
#include "ui/MainKeys.h"
#include "ui/NoLineDlg.h"
#include "ui/OptionDlg.h"
#include "ui/DoneDlg.h"
#include "ui/Splash.h"
#include "ui/FaultDlg.h"
#include "ui/WaitNotice.h"
#include "view/BoardDrawing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>

namespace {

const char* const MainTitle = "Morbix V2.0";

uint32_t timeOfDay()
{
    return uint32_t(QTime::currentTime().msecsSinceStartOfDay());
}

} // namespace

TMainForm::TMainForm(TLevelCollection& levels, TSeededRandom& random, TMainFormEnv env)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_env(std::move(env)),
      m_levels(levels),
      m_random(random),
      m_settings(m_env.settingsPath),
      m_errorBox(this),
      m_errors(m_env.errors ? m_env.errors : &m_errorBox)
{
    setObjectName(QStringLiteral("MainForm"));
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
    NewBtn = addButton(4, 25, "btn_new", 2, 3, QCoreApplication::translate("TMainForm", "Neu beginnen"), &TMainForm::NewBtnClick);
    RestartBtn = addButton(28, 25, "btn_restart", 1, -1, QCoreApplication::translate("TMainForm", "Spiel wiederholen"),
                           &TMainForm::RestartBtnClick);
    PauseBtn = addButton(52, 25, "btn_pause", 1, -1, QCoreApplication::translate("TMainForm", "Spiel anhalten"), &TMainForm::PauseBtnClick);
    OptionBtn = addButton(76, 25, "btn_options", 1, -1, QCoreApplication::translate("TMainForm", "Einstellungen"),
                          &TMainForm::OptionBtnClick);
    ExitBtn = addButton(100, 25, "btn_exit", 1, 2, QCoreApplication::translate("TMainForm", "Spiel beenden"), &TMainForm::ExitBtnClick);
    HighScore_Button = addButton(132, 25, "btn_highscore", 1, -1, QCoreApplication::translate("TMainForm", "Bestenliste"),
                                 &TMainForm::HighScore_ButtonClick);
    RulesBtn = addButton(398, 25, "btn_rules", 1, 2, QCoreApplication::translate("TMainForm", "Spielregeln"), &TMainForm::RulesBtnClick);
    InfoBtn = addButton(422, 25, "btn_info", 1, 2, QCoreApplication::translate("TMainForm", "Info"), &TMainForm::InfoBtnClick);
    TollwerkBtn = addButton(446, 29, "btn_tollwerk", 1, -1, QCoreApplication::translate("TMainForm", "Tollwerk"),
                            &TMainForm::TollwerkBtnClick);

    Gtime = new TGauge(Panel1);
    Gtime->setGeometry(168, 8, 221, 17);
    // As the rules name the clock.
    Gtime->setAccessibleName(tr("Uhr"));
    ttext = new TLabel(Panel1);
    ttext->setGeometry(248, 10, 65, 13);
    ttext->setFont(dialogFont(11));
    ttext->setTextColor(Qt::white);
    ttext->setAlignment(Qt::AlignHCenter);
    ttext->setCaption(QStringLiteral("0"));
    ttext->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its number is read as its text; the bar says when it is worth hearing.
    ttext->setAccessibleName(tr("Uhr"));

    box = new TPaintBox(QSize(480, 400), this);
    box->setGeometry(0, 33, 480, 400);
    box->onMouseDown = [this](Qt::MouseButton button, QPoint p) { boxMouseDown(button, p.x(), p.y()); };
    box->setAccessibleName(QCoreApplication::translate("TMainForm", "Spielfeld"));
    m_board = std::make_unique<TBoardPresenter>(*box, *this, random, levels, m_env.solve);

    Paustext = new TLabel(this);
    Paustext->setGeometry(80, 188, 209, 77);
    Paustext->setFont(arialFont(19, true));
    Paustext->setTextColor(Qt::white);
    // The notice lies over the silver drawing: a black ring keeps it readable.
    Paustext->setHalo(Qt::black);
    Paustext->setAlignment(Qt::AlignHCenter);
    Paustext->setWordWrap(true);
    Paustext->setCaption(QCoreApplication::translate("TMainForm", "Spiel angehalten! Linke Maustaste zum weitermachen."));
    Paustext->onMouseDown = [this](Qt::MouseButton button, QPoint p) { boxMouseDown(button, p.x(), p.y()); };
    Paustext->hide();
    Paustext->raise();

    // The window itself takes the keys: none of its controls takes the focus.
    setFocusPolicy(Qt::StrongFocus);

    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    m_help = std::make_unique<THelpWindow>();
    m_settings.Ini().setLockWaiter(new TLockWaitNotice(this));
}

TMainForm::~TMainForm() = default;

TSpeedButton* TMainForm::addButton(int x, int width, const char* picture, int numGlyphs, int margin,
                                   const QString& hint, void (TMainForm::*handler)())
{
    auto* button = new TSpeedButton(Panel1);
    button->setGeometry(x, 4, width, 25);
    button->setGlyph(artPicture(QString::fromLatin1(picture)), numGlyphs);
    button->setMargin(margin);
    button->setHint(hint);
    button->setAccessibleName(hint);
    button->onClick = [this, handler] { (this->*handler)(); };
    return button;
}

bool TMainForm::FormCreate()
{
    // The folder of the game's files and SettingsFile come with the environment the window
    // was made with.
    // One reading of the file for all of the start.
    const TSettingsReader start(m_settings);
    // Said once; the stock levels are played and the file is left as it is.
    if (start.Problem())
        m_errors->ShowError(*start.Problem());
    if (!LoadLevels(m_levels, start, m_env.dataDir, *m_errors))
        return false;

    const TWindowSettings stored = ReadWindowSettings(start);
    placeWindow(int16_t(stored.Left), int16_t(stored.Top));
    game().start(stored.Options);

    ShowTimedControls(session().TimedMode);
    m_random.seed(m_env.timeOfDaySeed ? m_env.timeOfDaySeed() : timeOfDay());

    if (!m_env.sound)
        m_ownSound = std::make_unique<TThreadedSoundService>(makePulseAudio());
    m_board->prepare(m_env.boardPictures.valid() ? m_env.boardPictures.get() : loadBoardPictures(),
                     m_env.sound ? *m_env.sound : *m_ownSound, m_env.ticks ? *m_env.ticks : systemTicks(),
                     m_env.dataDir);

    game().SetupBoard(false);
    // The board area shows the new board from the start; later it only changes by drawing.
    m_board->RepaintBoard();
    return true;
}

void TMainForm::placeWindow(int16_t left, int16_t top)
{
    QRect frame(left, top, width(), height());
    // A position saved on a screen that is gone would hide the window: keep it reachable.
    bool visible = false;
    for (const QScreen* screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(frame);
    if (!visible && !QGuiApplication::screens().isEmpty())
        frame.moveTopLeft(QPoint(100, 50));
    move(frame.topLeft());
}

void TMainForm::createDialogs(const TEntryScrambler& scrambler)
{
    m_scrambler = &scrambler;
    m_dialogs.splash = new TSplash(this);
}

namespace {

template <class Dialog, class Make>
Dialog& kept(Dialog*& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

// The notices: each made with the main window as its parent and the program's icon.
template <class Dialog>
Dialog& keptNotice(Dialog*& slot, QWidget* parent, const QImage& icon)
{
    return kept(slot, [&] { return new Dialog(parent, icon); });
}

} // namespace

TEndGameDlg& TMainForm::endGameDlg() { return keptNotice(m_dialogs.endGame, this, m_icon); }
TInfoDialog& TMainForm::infoDlg() { return keptNotice(m_dialogs.info, this, m_icon); }
TFaultDlg& TMainForm::faultDlg() { return keptNotice(m_dialogs.fault, this, m_icon); }
TGameOverDlg& TMainForm::gameOverDlg() { return keptNotice(m_dialogs.gameOver, this, m_icon); }
TDoneDlg& TMainForm::doneDlg() { return keptNotice(m_dialogs.done, this, m_icon); }
TGiveUpDlg& TMainForm::giveUpDlg() { return keptNotice(m_dialogs.giveUp, this, m_icon); }

TNoLineDlg& TMainForm::noLineDlg()
{
    return kept(m_dialogs.noLine, [this] { return new TNoLineDlg(this, m_icon); });
}

TOptionDlg& TMainForm::optionDlg()
{
    return kept(m_dialogs.options, [this] {
        auto* options = new TOptionDlg(m_levels, this);
        // Only the options dialog shows the editor.
        m_dialogs.edit = new TEditDlg(this);
        options->setEditor(m_dialogs.edit);
        return options;
    });
}

THighscoreDlg& TMainForm::highscoreDlg()
{
    return kept(m_dialogs.highscore, [this] {
        return new THighscoreDlg(QIcon(QPixmap::fromImage(m_icon)), m_settings, *m_scrambler, *m_errors, this);
    });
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
    if (e->type() == QEvent::WindowStateChange && isMinimized() && m_activated && PauseBtn->isEnabled()
        && Timer.isActive())
        PauseBtnClick();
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
    if (m_dialogs.splash)
        m_dialogs.splash->ShowModal();
    setWindowTitle(QString::fromLatin1(MainTitle));
    m_random.seed(m_env.timeOfDaySeed ? m_env.timeOfDaySeed() : timeOfDay());
    m_board->beginPlay();
    StartTicks();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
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

bool TMainForm::FormCloseQuery()
{
    StopTicks();
    const bool canClose = m_scrambler && endGameDlg().ShowModal() == mrOk;
    StartTicks();
    return canClose;
}

void TMainForm::FormClose()
{
    m_board->shutDown();
    StopTicks();
    m_help->Quit();
    SaveSettings();
}

void TMainForm::SaveSettings()
{
    // A failed write leaves the file as it was; the program still ends.
    ReportSaveResult(*m_errors, writeSettings());
}

TSettingsSaveResult TMainForm::writeSettings()
{
    return SaveWindowSettings(m_settings, {.Left = x(), .Top = y(), .Options = session().Options()}, m_levels,
                              m_dialogs.highscore ? &m_dialogs.highscore->store() : nullptr);
}

std::optional<int> TMainForm::CloseWithoutQuestion()
{
    if (m_closing)
        return std::nullopt;
    m_closing = true;
    enterOpenScore();
    m_board->shutDown();
    StopTicks();
    m_help->Quit();
    return ReportSaveResultOnStderr(writeSettings());
}

void TMainForm::Checkpoint()
{
    ReportSaveResultOnStderr(writeSettings());
}

void TMainForm::enterOpenScore()
{
    if (m_dialogs.done && m_dialogs.done->isVisible() && session().State == gsSolved)
        highscoreDlg().EnterOnEnding(session().SolvedScore());
    else if (m_dialogs.highscore)
        m_dialogs.highscore->ConfirmOpenEntry();
}

void TMainForm::boxMouseDown(Qt::MouseButton, int X, int Y)
{
    // Every button, every shift state: the board area alone decides what a press does.
    m_board->press(QPoint(X, Y));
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
    switch (key->command) {
    case TMainCommand::ChooseKind:
    case TMainCommand::MoveCursor:
    case TMainCommand::PlayCell:
    case TMainCommand::Hint:
        m_board->boardKey(*key);
        break;
    case TMainCommand::Pause:
        if (PauseBtn->isEnabled())
            PauseBtnClick();
        break;
    case TMainCommand::NewGame: NewBtnClick(); break;
    case TMainCommand::Restart: RestartBtnClick(); break;
    case TMainCommand::Options: OptionBtnClick(); break;
    case TMainCommand::HighScores: HighScore_ButtonClick(); break;
    case TMainCommand::Rules: RulesBtnClick(); break;
    case TMainCommand::Catalogue: TollwerkBtnClick(); break;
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
    StopTicks();
    highscoreDlg().ShowModal(0, 0);
    StartTicks();
}

void TMainForm::InfoBtnClick()
{
    StopTicks();
    infoDlg().ShowModal();
    StartTicks();
}

void TMainForm::RulesBtnClick() { showHelp("MORBIX.HLP", "Das_Spiel"); }
void TMainForm::TollwerkBtnClick() { showHelp("TOLLWERK.HLP", "Inhalt"); }

void TMainForm::showHelp(const char* file, const char* topic)
{
    StopTicks();
    m_help->Quit();
    m_help->SetHelpFile(QString::fromStdString(m_env.dataDir) + HelpFileName(QString::fromLatin1(file)));
    if (m_help->Contents())
        m_help->JumpId(QString::fromLatin1(topic));
    StartTicks();
}

// ---- The game's requests outside the board area ----

void TMainForm::SetClockRange(int16_t n) { ::SetClockRange(*Gtime, n); }
void TMainForm::ShowClock(int16_t n) { ::ShowClock(*Gtime, *ttext, n); }
void TMainForm::NoticeWrongMove() { faultDlg().ShowModal(); }
void TMainForm::NoticeLost() { gameOverDlg().ShowModal(); }
void TMainForm::NoticeSolved() { doneDlg().ShowModal(); }
bool TMainForm::ConfirmAbandon()
{
    // What the options' OK confirmed is kept before the question.
    if (m_optionsConfirmed)
        SaveSettings();
    return giveUpDlg().ShowModal() == mrOk;
}
bool TMainForm::RunOptionsDialog(TGameOptions& choice)
{
    TOptionDlg& options = optionDlg();
    options.choice = choice;
    if (options.ShowModal() != mrOk)
        return false;
    choice = options.choice;
    m_optionsConfirmed = true;
    return true;
}
void TMainForm::EnterHighScore(int32_t score) { highscoreDlg().ShowModal(score, 1); }

void TMainForm::ShowPauseNotice(bool on)
{
    Paustext->setVisible(on);
    if (on)
        Paustext->raise();
}

void TMainForm::ShowTimedControls(bool on)
{
    PauseBtn->setEnabled(on);
    Gtime->setVisible(on);
    ttext->setVisible(on);
}

void TMainForm::StopTicks() { Timer.stop(); }
void TMainForm::StartTicks() { Timer.start(); }

void TMainForm::showHintRefusedNotice()
{
    // The clock stands while the notice is open, as under the notice of no line.
    TNoLineDlg& notice = noLineDlg();
    notice.setRefused();
    StopTicks();
    notice.ShowModal();
    StartTicks();
}

void TMainForm::showNoLineNotice(bool proven)
{
    // The clock stands while the notice is open.
    TNoLineDlg& notice = noLineDlg();
    notice.setProven(proven);
    StopTicks();
    notice.ShowModal();
    StartTicks();
}
