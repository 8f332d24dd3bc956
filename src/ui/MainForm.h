// The main window: the frame, the toolbar with the clock, the dialogs, and the program's
// start and end. The board area inside it is the board presenter's.
#pragma once

#include "data/SettingsFile.h"
#include "ui/BoardPresenter.h"
#include "ui/ErrorBox.h"
#include "view/Pictures.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <future>
#include <memory>
#include <optional>
#include <string>

struct TEntryScrambler;
class TDoneDlg;
class TEditDlg;
class TEndGameDlg;
class TFaultDlg;
class TGameOverDlg;
class TGauge;
class TGiveUpDlg;
class THelpWindow;
class THighscoreDlg;
class TInfoDialog;
class TLabel;
class TNoLineDlg;
class TOptionDlg;
class TPaintBox;
class TPanel;
class TSoundService;
class TSpeedButton;
class TSplash;
class TTickSource;

// What the main window is made with; tests replace the sound, the ticks and the paths.
struct TMainFormEnv {
    std::string dataDir;       // morbix.dat, sounds and help; ends with '/'
    std::string settingsPath;  // kestrum.ini
    TSoundService* sound = nullptr;   // nullptr: the real sound service
    TTickSource* ticks = nullptr;     // nullptr: the system's millisecond counter
    TErrorReporter* errors = nullptr; // nullptr: the standard error box
    uint32_t (*timeOfDaySeed)() = nullptr; // nullptr: the time of day
    TSolveFunction solve;             // empty: the game's solver, for the hint
    // The board's pictures, when the start decodes them beside the rest of its work; left
    // empty, the window reads them itself.
    std::shared_future<TBoardPictures> boardPictures;
};

// The dialogs. Each is made when it is first needed and kept for the rest of the run, so that
// it comes back as it was left; the splash is made at the start, since its time runs from then.
struct TDialogs {
    TEndGameDlg* endGame = nullptr;
    TInfoDialog* info = nullptr;
    TSplash* splash = nullptr;
    TFaultDlg* fault = nullptr;
    TGameOverDlg* gameOver = nullptr;
    TDoneDlg* done = nullptr;
    TGiveUpDlg* giveUp = nullptr;
    TNoLineDlg* noLine = nullptr;
    TOptionDlg* options = nullptr;
    THighscoreDlg* highscore = nullptr;
    TEditDlg* edit = nullptr;
};

class TMainForm : public QWidget, public TWindowRequests {
    Q_OBJECT
public:
    TMainForm(TLevelCollection& levels, TSeededRandom& random, TMainFormEnv env);
    ~TMainForm() override;

    // Runs the creation steps; false when the program must end at once (the level data
    // file was needed and could not be read; its message has been shown).
    bool FormCreate();
    // Makes the splash and readies the other dialogs, which the scrambler's table serves; the
    // main window and its icon must exist first.
    void createDialogs(const TEntryScrambler& scrambler);

    // The board area: the game's view, its cursor and the hint.
    TBoardPresenter& board() { return *m_board; }
    TGame& game() { return m_board->game(); }
    const TGameSession& session() const { return m_board->session(); }
    const TDialogs& dialogs() const { return m_dialogs; }
    bool ticking() const { return Timer.isActive(); }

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
    // A press on box or Paustext: the board presenter finds where it landed.
    void boxMouseDown(Qt::MouseButton button, int X, int Y);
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

    // TWindowRequests: the game's requests outside the board area.
    void SetClockRange(int16_t n) override;
    void ShowClock(int16_t n) override;
    void NoticeWrongMove() override;
    void NoticeLost() override;
    void NoticeSolved() override;
    bool ConfirmAbandon() override;
    bool RunOptionsDialog(TGameOptions& choice) override;
    void EnterHighScore(int32_t score) override;
    void ShowPauseNotice(bool on) override;
    void ShowTimedControls(bool on) override;
    void StopTicks() override;
    void StartTicks() override;
    void showNoLineNotice(bool proven) override;
    void showHintRefusedNotice() override;

    // The controls the player presses and reads, named as the form names them.
    TSpeedButton* OptionBtn = nullptr;
    TSpeedButton* ExitBtn = nullptr;
    TSpeedButton* RulesBtn = nullptr;
    TSpeedButton* InfoBtn = nullptr;
    TSpeedButton* TollwerkBtn = nullptr;
    TSpeedButton* PauseBtn = nullptr;
    TSpeedButton* NewBtn = nullptr;
    QTimer Timer;
    TPaintBox* box = nullptr;
    TSpeedButton* HighScore_Button = nullptr;
    TSpeedButton* RestartBtn = nullptr;
    TLabel* Paustext = nullptr;
    TLabel* ttext = nullptr;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The keys act as the presses and buttons they stand for; see MainKeys.h.
    void keyPressEvent(QKeyEvent* e) override;

private:
    TSpeedButton* addButton(int x, int width, const char* picture, int numGlyphs, int margin,
                            const QString& hint, void (TMainForm::*handler)());
    // The sound thread reads the cues and connects to the server once the window is on the
    // screen: its loading then never stands in the way of the first frame.
    void startSound();
    void showHelp(const char* file, const char* topic);
    void placeWindow(int16_t left, int16_t top);
    // The close's writes, with the table's results no save has written yet.
    TSettingsSaveResult writeSettings();
    // The run ends with the solved notice or the name entry open: the score is entered.
    void enterOpenScore();

    TPanel* Panel1 = nullptr;
    TGauge* Gtime = nullptr;

    TMainFormEnv m_env;
    TLevelCollection& m_levels;
    TSeededRandom& m_random;
    TSettingsFile m_settings;
    TErrorBoxReporter m_errorBox;
    TErrorReporter* m_errors;
    std::unique_ptr<TSoundService> m_ownSound;
    QImage m_icon;
    std::unique_ptr<TBoardPresenter> m_board;
    std::unique_ptr<THelpWindow> m_help;
    // The dialogs, each made at its first use.
    TEndGameDlg& endGameDlg();
    TInfoDialog& infoDlg();
    TFaultDlg& faultDlg();
    TGameOverDlg& gameOverDlg();
    TDoneDlg& doneDlg();
    TGiveUpDlg& giveUpDlg();
    TNoLineDlg& noLineDlg();
    TOptionDlg& optionDlg();
    THighscoreDlg& highscoreDlg();

    TDialogs m_dialogs;
    const TEntryScrambler* m_scrambler = nullptr;
    bool m_activated = false;
    bool m_soundStarted = false;
    bool m_closing = false;
    bool m_optionsConfirmed = false; // OK in the options dialog this time
};
