// Test doubles for the game core: a board view and game window that log every request with
// scripted answers, and a counting random source.
#pragma once

#include "core/GameView.h"
#include "core/Random.h"
#include "core/Session.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Both faces of the core in one: logs each request of either as text in the order it came:
// "DrawCell(3,4)", "PlayCue(Placed)", "ShowPauseNotice(true)", "EnterHighScore(120)",
// "StopTicks". Requests without arguments are logged by name alone. The position's changes
// ("PositionChanged(Cell)") join the log only once a test asks for them.
class RecordingView : public TBoardView, public TGameWindow {
public:
    // From now on PositionChanged is logged in its place among the requests.
    void logPositions(bool on = true) { m_logPositions = on; }

    const std::vector<std::string>& requests() const { return m_requests; }
    // The log so far, emptied afterwards.
    std::vector<std::string> takeRequests();
    void clearRequests() { m_requests.clear(); }
    // How many logged requests equal the given text exactly, e.g. count("NoticeLost").
    int count(const std::string& request) const;
    // Index of the first logged request equal to the text at or after from, or -1.
    int indexOf(const std::string& request, int from = 0) const;

    // Scripted answers of the two questions.
    void setConfirmAbandonAnswer(bool yes) { m_confirmAbandon = yes; }
    void setOptionsDialogAnswer(bool ok) { m_optionsOk = ok; }
    // Runs inside RunOptionsDialog on the choice it was shown, as the player's edits would.
    void setOptionsDialogAction(std::function<void(TGameOptions&)> action) { m_optionsAction = std::move(action); }

    // A hook runs inside the request of that name (name without arguments, e.g.
    // "NoticeWrongMove"), after it is logged: a tick arriving while a notice is open,
    // or a look at the session while an animation runs. Hooks stay until replaced;
    // an empty function removes one.
    void setHook(const std::string& requestName, std::function<void()> hook);
    void clearHooks() { m_hooks.clear(); }
    // The last score handed to EnterHighScore, or -1 if none came.
    int32_t lastScore() const { return m_lastScore; }

    // TBoardView
    void DrawCell(int16_t c, int16_t r) override;
    void DrawPaletteIcon(int16_t k) override;
    void RepaintBoard() override;
    void AnimatePlace(int16_t c, int16_t r) override;
    void AnimateDissolve(int16_t c, int16_t r) override;
    void AnimateRevert(int16_t c, int16_t r) override;
    void PlayCue(TSoundCue cue) override;
    void PositionChanged(TPositionChange what) override;

    // TGameWindow
    void SetClockRange(int16_t n) override;
    void ShowClock(int16_t n) override;
    // Logged by the notice's request: "NoticeWrongMove", "NoticeLost", "NoticeSolved".
    void Notice(TNotice which) override;
    bool ConfirmAbandon() override;
    bool RunOptionsDialog(TGameOptions& choice) override;
    void EnterHighScore(int32_t score) override;
    void ShowPauseNotice(bool on) override;
    void ShowTimedControls(bool on) override;
    void StopTicks() override;
    void StartTicks() override;

private:
    void record(const std::string& name, const std::string& arguments = {});

    std::vector<std::string> m_requests;
    std::map<std::string, std::function<void()>> m_hooks;
    std::function<void(TGameOptions&)> m_optionsAction;
    bool m_logPositions = false;
    bool m_confirmAbandon = true;
    bool m_optionsOk = true;
    int32_t m_lastScore = -1;
};

// Counts the numbers drawn. Hands out queued values first (each taken modulo n),
// then numbers from a seeded generator.
class RecordingRandom : public TRandomSource {
public:
    explicit RecordingRandom(uint32_t seed = 1) : m_generator(seed) {}

    int Random(int n) override;

    void queue(std::vector<int> values) { m_queued.insert(m_queued.end(), values.begin(), values.end()); }
    int draws() const { return m_draws; }
    // The n of every draw, in order.
    const std::vector<int>& ranges() const { return m_ranges; }
    void resetCount() { m_draws = 0; m_ranges.clear(); }

private:
    TSeededRandom m_generator;
    std::deque<int> m_queued;
    std::vector<int> m_ranges;
    int m_draws = 0;
};
