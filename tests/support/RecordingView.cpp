// Test doubles for the game core: the recording view and the counting random source.
#include "support/RecordingView.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns what the game core asks of its view and window into a log of short texts, and serves
// random numbers a test can script. The requests go through record(), which adds the text and then
// runs the hook set for that name, so a hook sees its own request already logged. The helpers here
// spell the arguments. The two questions return answers set beforehand, and the random source
// draws on its queue before its generator.
std::string args(std::initializer_list<long> values)
{
    std::string text;
    for (long v : values) {
        // The comma goes before each value but the first, so {3, 4} gives "3,4".
        if (!text.empty())
            text += ',';
        text += std::to_string(v);
    }
    return text;
}

std::string flag(bool on)
{
    return on ? "true" : "false";
}

const char* cueName(TSoundCue cue)
{
    static const char* const names[] = {"Placed", "Dissolved", "TurnedBack", "Lost", "Solved", "KindChosen", "WrongMove"};
    static_assert(std::size(names) == SoundCueCount);
    const int n = int(cue);
    // Cues count from 1 and the table from 0: cue 1 reads names[0], "Placed". Cue 0 or one past
    // the count gives "?" instead of reading outside the table.
    return n >= 1 && n <= SoundCueCount ? names[n - 1] : "?";
}

const char* changeName(TPositionChange what)
{
    switch (what) {
    case TPositionChange::NewBoard: return "NewBoard";
    case TPositionChange::Cell: return "Cell";
    case TPositionChange::State: return "State";
    case TPositionChange::TimedMode: return "TimedMode";
    }
    return "?";
}

} // namespace

std::vector<std::string> RecordingView::takeRequests()
{
    std::vector<std::string> taken;
    taken.swap(m_requests);
    return taken;
}

int RecordingView::count(const std::string& request) const
{
    // The whole text must match, so "DrawCell" does not count a logged "DrawCell(3,4)".
    return int(std::count(m_requests.begin(), m_requests.end(), request));
}

int RecordingView::indexOf(const std::string& request, int from) const
{
    // A negative start searches from 0; a start past the end finds nothing and gives -1.
    for (int i = std::max(from, 0); i < int(m_requests.size()); ++i)
        if (m_requests[i] == request)
            return i;
    return -1;
}

void RecordingView::setHook(const std::string& requestName, std::function<void()> hook)
{
    // An empty function is never stored, as calling one in record() would throw.
    if (hook)
        m_hooks[requestName] = std::move(hook);
    else
        m_hooks.erase(requestName);
}

void RecordingView::record(const std::string& name, const std::string& arguments)
{
    m_requests.push_back(arguments.empty() ? name : name + "(" + arguments + ")");
    auto it = m_hooks.find(name);
    if (it != m_hooks.end()) {
        // A copy, so that a hook may replace or remove itself while it runs.
        std::function<void()> hook = it->second;
        // Requests the hook causes are logged after this one. If it causes its own request again,
        // it is entered again, so it must have a way to stop.
        hook();
    }
}

void RecordingView::DrawCell(int16_t c, int16_t r) { record("DrawCell", args({c, r})); }
void RecordingView::DrawPaletteIcon(int16_t k) { record("DrawPaletteIcon", args({k})); }
void RecordingView::RepaintBoard() { record("RepaintBoard"); }
void RecordingView::SetClockRange(int16_t n) { record("SetClockRange", args({n})); }
void RecordingView::ShowClock(int16_t n) { record("ShowClock", args({n})); }
void RecordingView::AnimatePlace(int16_t c, int16_t r) { record("AnimatePlace", args({c, r})); }
void RecordingView::AnimateDissolve(int16_t c, int16_t r) { record("AnimateDissolve", args({c, r})); }
void RecordingView::AnimateRevert(int16_t c, int16_t r) { record("AnimateRevert", args({c, r})); }
void RecordingView::PlayCue(TSoundCue cue) { record("PlayCue", cueName(cue)); }

void RecordingView::PositionChanged(TPositionChange what)
{
    // While this is off, a hook on "PositionChanged" does not run either.
    if (m_logPositions)
        record("PositionChanged", changeName(what));
}
void RecordingView::Notice(TNotice which)
{
    static const char* const names[] = {"NoticeWrongMove", "NoticeLost", "NoticeSolved"};
    static_assert(std::size(names) == NoticeCount);
    record(names[int(which)]);
}

bool RecordingView::ConfirmAbandon()
{
    record("ConfirmAbandon");
    // Read after record(), so a hook may still change the answer.
    return m_confirmAbandon;
}

bool RecordingView::RunOptionsDialog(TGameOptions& choice)
{
    record("RunOptionsDialog");
    // The action edits the caller's choice in place, even when the answer is going to be false.
    if (m_optionsAction) {
        std::function<void(TGameOptions&)> action = m_optionsAction;
        action(choice);
    }
    return m_optionsOk;
}

void RecordingView::EnterHighScore(int32_t score)
{
    m_lastScore = score;
    record("EnterHighScore", args({score}));
}

void RecordingView::ShowPauseNotice(bool on) { record("ShowPauseNotice", flag(on)); }
void RecordingView::ShowTimedControls(bool on) { record("ShowTimedControls", flag(on)); }
void RecordingView::StopTicks() { record("StopTicks"); }
void RecordingView::StartTicks() { record("StartTicks"); }

int RecordingRandom::Random(int n)
{
    ++m_draws;
    m_ranges.push_back(n);
    if (!m_queued.empty()) {
        const int value = m_queued.front();
        m_queued.pop_front();
        // Brings negative values into 0 to n - 1 too: with n = 6, 8 gives 2 and -1 gives 5. n must
        // not be 0.
        return ((value % n) + n) % n;
    }
    return m_generator.Random(n);
}
