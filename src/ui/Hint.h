// The hint of the main window: the solver on a thread of its own, and the blink that shows
// the first move of its line over the board area.
#pragma once

#include "core/Solver.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TCellOverlay;

// The solver as the window calls it; tests put in one of their own.
using TSolveFunction = std::function<TSolution(const TSolveInput&, const TSolveLimits&)>;

// The search last started on a worker thread; its answer comes back on the window's thread.
// A search cancelled ends on its own thread, unwaited for, and its answer is dropped: a new
// one starts beside it at once.
class THintSearch : public QObject {
    Q_OBJECT
public:
    // solve empty: the game's solver.
    explicit THintSearch(TSolveFunction solve = {});
    // Cancels the searches still running and waits for their threads, which stop at their
    // next look at the clock.
    ~THintSearch() override;

    // Searches input for at most budget. A search still running is cancelled first, and not
    // waited for.
    void start(const TSolveInput& input, std::chrono::milliseconds budget);
    // The running search stops soon, and its answer is never delivered.
    void cancel();
    bool running() const { return m_running; }

signals:
    // The answer of the search last started, unless it was cancelled.
    void answered(const TSolution& line);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::shared_ptr<std::atomic<bool>> ended; // its thread has nothing left to do
    };
    // Joins the threads of the searches that have ended; waits for none still running.
    void joinEnded();

    TSolveFunction m_solve;
    std::vector<Worker> m_workers; // the last one is the search last started
    bool m_running = false;
};

// Frames the palette icon and the cell of a move in two overlay slots: on, off, on, off, on,
// 0.3 s each, 1.5 s in all, by a timer: nothing waits meanwhile. Then both keep a steady,
// thinner frame (the cursor's look in the hint's colours) until stop().
class THintBlink : public QObject {
    Q_OBJECT
public:
    static constexpr int Flashes = 3;
    static constexpr std::chrono::milliseconds Phase{300};

    THintBlink(TCellOverlay& overlay, int iconSlot, int cellSlot);

    // Starts over with these two squares; both are shown at once.
    void start(const QRect& icon, const QRect& cell);
    // Clears both slots, the steady frame's too; with neither shown it does nothing.
    void stop();
    // Blinking; the steady frame after it is not active.
    bool active() const { return m_timer.isActive(); }
    bool steady() const { return m_steady; }

signals:
    // Each time the frames come on or go off; after the last off the blink is over.
    void shown(bool on);

private:
    void show(bool on);
    void step();

    TCellOverlay& m_overlay;
    const int m_iconSlot;
    const int m_cellSlot;
    QRect m_icon;
    QRect m_cell;
    QTimer m_timer;
    int m_phase = 0;
    bool m_steady = false;
};
