// The board area of the main window: the game's view (drawing, animations, cues), the
// presses and keys that play on the board, the keyboard's cell cursor and the hint.
#pragma once

#include "core/Game.h"
#include "core/GameView.h"
#include "ui/Hint.h"
#include "ui/MainKeys.h"
#include "view/CellAnimations.h"
#include "view/Pictures.h"

#include <QObject>
#include <QPoint>

#include <chrono>
#include <memory>
#include <string>

class TBoardAnnouncer;
class TBoardDrawing;
class TCellOverlay;
class TPaintBox;
class TSoundCues;
class TSoundService;
class TTickSource;

// The requests of the game that lie outside the board area, carried out by the window
// around it: the clock display, the dialogs, the pause notice, the timed controls and the
// ticks. Each is the TGameView request of the same name.
class TWindowRequests {
public:
    virtual ~TWindowRequests() = default;
    virtual void SetClockRange(int16_t n) = 0;
    virtual void ShowClock(int16_t n) = 0;
    virtual void NoticeWrongMove() = 0;
    virtual void NoticeLost() = 0;
    virtual void NoticeSolved() = 0;
    virtual bool ConfirmAbandon() = 0;
    virtual bool RunOptionsDialog(TGameOptions& choice) = 0;
    virtual void EnterHighScore(int32_t score) = 0;
    virtual void ShowPauseNotice(bool on) = 0;
    virtual void ShowTimedControls(bool on) = 0;
    virtual void StopTicks() = 0;
    virtual void StartTicks() = 0;
    // The hint found no line: proven, or the search ran out of time.
    virtual void showNoLineNotice(bool proven) = 0;
    // The clock cannot pay for a hint: it is refused, and costs nothing.
    virtual void showHintRefusedNotice() = 0;
};

class TBoardPresenter : public QObject, public TGameView {
    Q_OBJECT
public:
    // Draws on box, which must outlive the presenter; the rest goes to window.
    TBoardPresenter(TPaintBox& box, TWindowRequests& window, TRandomSource& random, const TLevelCollection& levels,
                    TSolveFunction solve);
    ~TBoardPresenter() override;

    TGame& game() { return m_game; }
    const TGameSession& session() const { return m_game.session(); }

    // The start, once the random source is seeded: the pictures, the cues, the dissolve
    // order and the cell buffer. The caller then sets up the first board.
    void prepare(TBoardPictures pictures, TSoundService& sound, TTickSource& ticks, const std::string& dataDir);
    bool prepared() const { return m_drawing != nullptr; }
    // Loads the cues ahead; with sound on it opens the way to the sound server.
    void preloadCues();
    // Play has begun: the hint may be asked for.
    void beginPlay();
    // The window closes: the hint stops, and the cell buffer goes.
    void shutDown();

    // A press on the board area or on the pause notice, in the board area's pixels.
    void press(QPoint p);
    // A board key (isBoardKey) other than the pause: a kind, a cursor step, the cell under
    // the cursor, the hint.
    void boardKey(const TMainKey& key);

    // A screen reader says the clock, where the player is.
    void tellClock();

    // The keyboard's cell cursor: where it stands, and whether it is shown.
    QPoint cursorCell() const { return m_cursor; }
    bool cursorShown() const;
    // The frames over the board area, and the hint's search and blink, for the tests.
    TCellOverlay& overlay() { return *m_overlay; }
    const THintSearch& hintSearch() const { return *m_hintSearch; }
    const THintBlink& hintBlink() const { return *m_hintBlink; }

    static constexpr int CursorSlot = 0;
    static constexpr int HintIconSlot = 1;
    static constexpr int HintCellSlot = 2;
    // The hint's solver thinks for at most this long.
    static constexpr std::chrono::milliseconds HintBudget{1000};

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

signals:
    // The position in play (the board, the game state, timed mode: what the hint asks the
    // solver about) differs from what the last request found: a search for the old one is
    // cancelled, a blink stops and the cursor follows.
    void positionChanged();

private:
    // Every request of the game passes here first (a cue just after it has started).
    void watchPosition();
    void followPosition();
    // Shows or hides the cell cursor as the game and the player's last input ask, and
    // tells a screen reader what lies under it.
    void syncCursor();
    void hintKeyPress();
    void hintAnswered(const TSolution& line);

    TPaintBox& m_box;
    TWindowRequests& m_window;
    TRandomSource& m_random;
    TGame m_game;
    TDissolveOrder m_dissolveOrder;
    std::unique_ptr<TBoardDrawing> m_drawing;
    std::unique_ptr<TCellAnimations> m_animations;
    std::unique_ptr<TSoundCues> m_cues;
    TCellOverlay* m_overlay;
    std::unique_ptr<THintSearch> m_hintSearch;
    std::unique_ptr<THintBlink> m_hintBlink;
    // Tells a screen reader what each request and cursor step changed.
    std::unique_ptr<TBoardAnnouncer> m_announcer;

    // The position the last request found.
    TBoard m_seenBoard;
    TGameState m_seenState = gsPlaying;
    bool m_seenTimed = true;
    bool m_playBegun = false;
    bool m_closed = false;
    QPoint m_cursor{1, 1};
    // Set by a cursor key, cleared by a press on the board area and by a new board.
    bool m_cursorWanted = false;
};
