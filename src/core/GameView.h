// The two faces the game core speaks to: the board view (drawing, animations, sound cues and
// what changed in the position in play) and the game window (the clock, the notices and
// questions, the options dialog, the high-score entry and the one-second ticks).
// Every request is synchronous: animations and modal dialogs return when they are done.
#pragma once

#include <cstdint>

struct TGameOptions;

// The sound cues, numbered as their files w1.wav .. are.
enum class TSoundCue : int16_t { Placed = 1, Dissolved, TurnedBack, Lost, Solved, KindChosen, WrongMove };
constexpr int16_t SoundCueCount = int16_t(TSoundCue::WrongMove);

// The notices the game raises, each shown modal until the player closes it.
enum class TNotice : uint8_t { WrongMove, Lost, Solved };
constexpr int NoticeCount = int(TNotice::Solved) + 1;

// What in the position in play (what the hint asks the solver about) has changed.
enum class TPositionChange : uint8_t { NewBoard, Cell, State, TimedMode };

class TBoardView {
public:
    virtual ~TBoardView() = default;

    virtual void DrawCell(int16_t c, int16_t r) = 0;
    virtual void DrawPaletteIcon(int16_t k) = 0;
    virtual void RepaintBoard() = 0;

    // Cell animations; the board already holds the new code.
    virtual void AnimatePlace(int16_t c, int16_t r) = 0;
    virtual void AnimateDissolve(int16_t c, int16_t r) = 0;
    virtual void AnimateRevert(int16_t c, int16_t r) = 0;

    virtual void PlayCue(TSoundCue cue) = 0;

    // Told by the game the moment it writes the board, the state or timed mode, and only
    // when the value changes (a new board is told every time one is set up).
    virtual void PositionChanged(TPositionChange what) = 0;
};

class TGameWindow {
public:
    virtual ~TGameWindow() = default;

    // The clock display.
    virtual void SetClockRange(int16_t n) = 0;
    virtual void ShowClock(int16_t n) = 0;

    // The modal notices, each by its name.
    virtual void Notice(TNotice which) = 0;
    void NoticeWrongMove() { Notice(TNotice::WrongMove); }
    void NoticeLost() { Notice(TNotice::Lost); }
    void NoticeSolved() { Notice(TNotice::Solved); }

    // The modal questions and dialogs.
    virtual bool ConfirmAbandon() = 0;
    // Shows choice and fills in the player's; true when closed with OK. The core applies
    // the choice. Level patterns edited meanwhile are edited in the collection at once.
    virtual bool RunOptionsDialog(TGameOptions& choice) = 0;
    virtual void EnterHighScore(int32_t score) = 0;

    // The window's controls and the one-second tick source.
    virtual void ShowPauseNotice(bool on) = 0;
    virtual void ShowTimedControls(bool on) = 0;
    virtual void StopTicks() = 0;
    virtual void StartTicks() = 0;
};

// The ticks stay off while this lives: a notice, a question or a dialog is open.
class TTicksOff {
public:
    explicit TTicksOff(TGameWindow& window) : m_window(window) { m_window.StopTicks(); }
    ~TTicksOff() { m_window.StartTicks(); }
    TTicksOff(const TTicksOff&) = delete;
    TTicksOff& operator=(const TTicksOff&) = delete;

private:
    TGameWindow& m_window;
};
