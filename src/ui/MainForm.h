// The main window: the frame, the toolbar with the clock, the dialogs, and the program's
// start and end. The board area inside it is the board presenter's; the window is the
// game's window, everything the game asks outside the board area.
#pragma once

#include "core/GameView.h"
#include "data/SettingsFile.h"
#include "ui/BoardPresenter.h"
#include "ui/MainDialogs.h"
#include "view/Pictures.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <future>
#include <memory>
#include <optional>
#include <string>

struct TEntryScrambler;
struct TWindowSettings;
class TErrorReporter;
class THelpWindow;
class TLabel;
class TPaintBox;
class TSettingsFile;
class TSoundService;
class TTickSource;
class TToolbar;

// What the main window is made with, all made once by the program start and living longer
// than the window; tests hand in their own sound, ticks, error reporter, solver and paths.
struct TMainFormEnv {
    std::string dataDir;      // morbix.dat, sounds and help; ends with '/'
    TSettingsFile& settings;  // kestrum.ini
    TLevelCollection& levels; // read by the start, edited by the level editor
    TRandomSource& random;    // seeded once, by the start
    TSoundService& sound;
    TTickSource& ticks;
    TErrorReporter& errors;
    TSolveFunction solve;     // the hint's solver; empty, the game's own
    // The board's pictures, when the start decodes them beside the rest of its work; left
    // empty, the window reads them itself.
    std::shared_future<TBoardPictures> boardPictures = {};
};

class TMainForm : public QWidget, public TGameWindow {
    Q_OBJECT
public:
    explicit TMainForm(TMainFormEnv env);
    ~TMainForm() override;

    // The creation steps, with what the start read from the settings file: the window's
    // place, the options, the first board.
    void FormCreate(const TWindowSettings& stored);
    // Makes the splash and readies the other dialogs, which the scrambler's table serves; the
    // main window and its icon must exist first.
    void createDialogs(const TEntryScrambler& scrambler);

    // The board area: the game's board view, its cursor and the hint.
    TBoardPresenter& board() { return *m_board; }
    TGame& game() { return m_board->game(); }
    const TGameSession& session() const { return m_board->session(); }
    const TDialogs& dialogs() const { return m_dialogs.made(); }
    bool ticking() const { return Timer.isActive(); }

    // The parts the player presses and reads.
    TToolbar& toolbar() const { return *Panel1; }
    TPaintBox& boardBox() const { return *box; }
    TLabel& pauseNotice() const { return *Paustext; }

    // One dispatch for the keys and the buttons: what each command does.
    void runCommand(const TMainKey& key);

    // Event handlers, named as the form binds them.
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    // The close's writes as one transaction (the close, the options' OK); a failure is shown.
    void SaveSettings();
    // The close for a signal, the session manager or a lost display: no question; a score
    // whose notice or name entry is open is entered (HighscoreDlg), and goes in with the
    // close's writes. The program's status (a failed write is said on stderr: 1), or none
    // when the window has closed already.
    std::optional<int> CloseWithoutQuestion();
    // The session manager's save request: what the close would write, and play goes on.
    void Checkpoint();
    void TimerTimer();
    void NewBtnClick();
    void RestartBtnClick();
    void PauseBtnClick();
    void OptionBtnClick();
    void ExitBtnClick();
    void HighScore_ButtonClick();
    void RulesBtnClick();
    void InfoBtnClick();
    void TollwerkBtnClick();

    // TGameWindow: the game's requests outside the board area.
    void SetClockRange(int16_t n) override;
    void ShowClock(int16_t n) override;
    void Notice(TNotice which) override;
    bool ConfirmAbandon() override;
    bool RunOptionsDialog(TGameOptions& choice) override;
    void EnterHighScore(int32_t score) override;
    void ShowPauseNotice(bool on) override;
    void ShowTimedControls(bool on) override;
    void StopTicks() override;
    void StartTicks() override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The keys act as the presses and buttons they stand for; see MainKeys.h.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The sound thread reads the cues and connects to the server once the window is on the
    // screen: its loading then never stands in the way of the first frame.
    void startSound();
    void showHelp(const char* file, const char* topic);
    void placeWindow(int16_t left, int16_t top);
    // The close's writes, with the table's results no save has written yet.
    TSettingsSaveResult writeSettings();
    // The run ends with the solved notice or the name entry open: the score is entered.
    void enterOpenScore();
    // The hint's notices: no line (proven, or the search ran out of time), or a hint the
    // clock cannot pay.
    void showNoLineNotice(bool proven);
    void showHintRefusedNotice();

    TMainFormEnv m_env;
    QImage m_icon;
    // The board area and its presenter first: whoever asks the window about its board,
    // from its first moment on, finds it.
    TPaintBox* box;
    TBoardPresenter* m_board;
    TToolbar* Panel1 = nullptr;
    TLabel* Paustext = nullptr;
    QTimer Timer;
    std::unique_ptr<THelpWindow> m_help;
    TMainDialogs m_dialogs;
    bool m_activated = false;
    bool m_soundStarted = false;
    bool m_closing = false;
    bool m_optionsConfirmed = false; // OK in the options dialog this time
};
