// The main window: toolbar, board area and palette; it starts and ends the program, turns
// presses and commands into game-core calls, and is the one TGameView.
#pragma once

#include "core/Game.h"
#include "core/GameView.h"
#include "data/SettingsFile.h"
#include "ui/ErrorBox.h"
#include "ui/Hint.h"
#include "view/CellAnimations.h"
#include "view/Pictures.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <future>
#include <memory>
#include <string>

class TBevel;
class TBoardDrawing;
class TCellOverlay;
class TCellAnimations;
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
class TSoundCues;
class TSoundService;
class TSpeedButton;
class TSplash;
class TTickSource;

// What the main window is made with; tests replace the sound, the ticks and the paths.
struct TMainFormEnv {
    std::string programDir;    // ends with '/'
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

class TMainForm : public QWidget, public TGameView {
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

    TGame& game() { return m_game; }
    const TGameSession& session() const { return m_game.session(); }
    TSettingsFile& settingsFile() { return m_settings; }
    const TDialogs& dialogs() const { return m_dialogs; }
    const std::string& programDir() const { return m_env.programDir; }
    QImage iconPicture() const { return m_icon; }
    bool ticking() const { return Timer.isActive(); }
    // The keyboard's cell cursor: where it stands, and whether it is shown.
    QPoint cursorCell() const { return m_cursor; }
    bool cursorShown() const;
    // The hint's search and blink, for the tests that watch them.
    const THintSearch& hintSearch() const { return *m_hintSearch; }
    const THintBlink& hintBlink() const { return *m_hintBlink; }

    // Event handlers, named as the form binds them.
    void FormActivate();
    // The sound thread reads the cues and connects to the server once the window is on the
    // screen: its loading then never stands in the way of the first frame.
    void startSound();
    bool FormCloseQuery();
    void FormClose();
    void boxMouseDown(Qt::MouseButton button, int X, int Y);
    void boxPaint();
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
    // H: asks the solver for the next move from the position in play.
    void HintKeyPress();

    // TGameView
    void DrawCell(int16_t c, int16_t r) override;
    void DrawPaletteIcon(int16_t k) override;
    void RepaintBoard() override;
    void SetClockRange(int16_t n) override;
    void ShowClock(int16_t n) override;
    void AnimatePlace(int16_t c, int16_t r) override;
    void AnimateDissolve(int16_t c, int16_t r) override;
    void AnimateRevert(int16_t c, int16_t r) override;
    void PlayCue(TSoundCue cue) override;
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

    // The controls, named as the form names them.
    TPanel* Panel1 = nullptr;
    TSpeedButton* OptionBtn = nullptr;
    TSpeedButton* ExitBtn = nullptr;
    TSpeedButton* RulesBtn = nullptr;
    TSpeedButton* InfoBtn = nullptr;
    TSpeedButton* TollwerkBtn = nullptr;
    TSpeedButton* PauseBtn = nullptr;
    TSpeedButton* NewBtn = nullptr;
    TBoardPictures pictures; // the hidden images back and tiles
    TDissolveOrder DissolveOrder;
    QTimer Timer;
    TPaintBox* box = nullptr;
    TSpeedButton* HighScore_Button = nullptr;
    TSpeedButton* RestartBtn = nullptr;
    TGauge* Gtime = nullptr;
    TLabel* Paustext = nullptr;
    TLabel* ttext = nullptr;

    // The frames over the board area: the cell cursor, and the hint's palette icon and cell.
    TCellOverlay* overlay = nullptr;
    static constexpr int CursorSlot = 0;
    static constexpr int HintIconSlot = 1;
    static constexpr int HintCellSlot = 2;
    // The hint's solver thinks for at most this long.
    static constexpr std::chrono::milliseconds HintBudget{1000};

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The keys act as the presses and buttons they stand for; see MainKeys.h.
    void keyPressEvent(QKeyEvent* e) override;

private:
    TSpeedButton* addButton(int x, int width, const char* picture, int numGlyphs, int margin,
                            const QString& hint, void (TMainForm::*handler)());
    void showHelp(const char* file, const char* topic);
    void placeWindow(int16_t left, int16_t top);
    // Shows or hides the cell cursor as the game and the player's last input ask, and
    // tells a screen reader what lies under it.
    void syncCursor();
    void boxPress(Qt::MouseButton button, QPoint p);
    // Every view request that changes the position in play passes here: a search for the
    // old one is cancelled, and a blink stops.
    void positionChanged();
    void hintAnswered(const TSolution& line);

    TMainFormEnv m_env;
    TLevelCollection& m_levels;
    TSeededRandom& m_random;
    TGame m_game;
    TSettingsFile m_settings;
    TErrorBoxReporter m_errorBox;
    TErrorReporter* m_errors;
    std::unique_ptr<TSoundService> m_ownSound;
    QImage m_icon;
    std::unique_ptr<TBoardDrawing> m_drawing;
    std::unique_ptr<TCellAnimations> m_animations;
    std::unique_ptr<TSoundCues> m_cues;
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
    QPoint m_cursor{1, 1};
    // Set by a cursor key, cleared by a press on the board area and by a new board.
    bool m_cursorWanted = false;
    std::unique_ptr<THintSearch> m_hintSearch;
    std::unique_ptr<THintBlink> m_hintBlink;
    // The board the hint was asked for.
    TBoard m_hintBoard;
};
