// The requests the game core makes for drawing, animations, sound cues and dialogs.
// Every request is synchronous: animations and modal dialogs return when they are done.
#pragma once

#include <cstdint>

struct TGameOptions;

// The sound cues, numbered as their files w1.wav .. are.
enum class TSoundCue : int16_t { Placed = 1, Dissolved, TurnedBack, Lost, Solved, KindChosen, WrongMove };
constexpr int16_t SoundCueCount = int16_t(TSoundCue::WrongMove);

class TGameView {
public:
    virtual ~TGameView() = default;

    // Drawing
    virtual void DrawCell(int16_t c, int16_t r) = 0;
    virtual void DrawPaletteIcon(int16_t k) = 0;
    virtual void RepaintBoard() = 0;
    virtual void SetClockRange(int16_t n) = 0;
    virtual void ShowClock(int16_t n) = 0;

    // Cell animations; the board already holds the new code.
    virtual void AnimatePlace(int16_t c, int16_t r) = 0;
    virtual void AnimateDissolve(int16_t c, int16_t r) = 0;
    virtual void AnimateRevert(int16_t c, int16_t r) = 0;

    virtual void PlayCue(TSoundCue cue) = 0;

    // Modal notices and questions.
    virtual void NoticeWrongMove() = 0;
    virtual void NoticeLost() = 0;
    virtual void NoticeSolved() = 0;
    virtual bool ConfirmAbandon() = 0;
    // Shows choice and fills in the player's; true when closed with OK. The core applies
    // the choice. Level patterns edited meanwhile are edited in the collection at once.
    virtual bool RunOptionsDialog(TGameOptions& choice) = 0;
    virtual void EnterHighScore(int32_t score) = 0;

    // Main window controls and the one-second tick source.
    virtual void ShowPauseNotice(bool on) = 0;
    virtual void ShowTimedControls(bool on) = 0;
    virtual void StopTicks() = 0;
    virtual void StartTicks() = 0;
};
