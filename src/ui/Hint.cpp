// The hint's search on its worker thread and its blink over the board area.
#include "ui/Hint.h"

#include "view/CellOverlay.h"

#include <utility>
#include <vector>

THintSearch::THintSearch(TSolveFunction solve) : m_solve(std::move(solve))
{
    if (!m_solve)
        m_solve = [](const TSolveInput& input, const TSolveLimits& limits) { return Solve(input, limits); };
}

THintSearch::~THintSearch()
{
    for (Worker& w : m_workers)
        *w.cancelled = true;
    for (Worker& w : m_workers)
        w.thread.join();
}

void THintSearch::cancel()
{
    if (!m_workers.empty())
        *m_workers.back().cancelled = true;
    m_running = false;
}

void THintSearch::joinEnded()
{
    std::erase_if(m_workers, [](Worker& w) {
        if (!w.ended->load())
            return false;
        w.thread.join(); // past its last statement: at once
        return true;
    });
}

void THintSearch::start(const TSolveInput& input, std::chrono::milliseconds budget)
{
    // A search cancelled goes on until its next look at the clock, on its own thread.
    cancel();
    joinEnded();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_running = true;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    std::thread thread([this, input, cancelled, ended, deadline, solve = m_solve] {
        TSolveLimits limits;
        limits.TimeUp = [cancelled, deadline] {
            return cancelled->load() || std::chrono::steady_clock::now() >= deadline;
        };
        // An exception must not leave the thread, which would end the program: a search
        // that fails (its table not to be had) has found nothing.
        TSolution line;
        try {
            line = solve(input, limits);
        } catch (...) {
            line = TSolution{};
        }
        // Delivered on the window's thread, where a cancel is decided: no answer of a
        // cancelled search gets through, however late it comes.
        QMetaObject::invokeMethod(
            this,
            [this, cancelled, line = std::move(line)] {
                if (cancelled->load())
                    return;
                m_running = false;
                emit answered(line);
            },
            Qt::QueuedConnection);
        *ended = true;
    });
    m_workers.push_back({std::move(thread), cancelled, ended});
}

THintBlink::THintBlink(TCellOverlay& overlay, int iconSlot, int cellSlot)
    : m_overlay(overlay), m_iconSlot(iconSlot), m_cellSlot(cellSlot)
{
    m_timer.setInterval(Phase);
    connect(&m_timer, &QTimer::timeout, this, &THintBlink::step);
}

void THintBlink::start(const QRect& icon, const QRect& cell)
{
    stop();
    m_icon = icon;
    m_cell = cell;
    m_phase = 0;
    show(true);
    m_timer.start();
}

void THintBlink::stop()
{
    if (!m_timer.isActive() && !m_steady)
        return;
    m_timer.stop();
    m_steady = false;
    show(false);
}

void THintBlink::show(bool on)
{
    if (on) {
        m_overlay.setFrame(m_iconSlot, m_icon, TFrameStyle::hint());
        m_overlay.setFrame(m_cellSlot, m_cell, TFrameStyle::hint());
    } else {
        m_overlay.clearFrame(m_iconSlot);
        m_overlay.clearFrame(m_cellSlot);
    }
    emit shown(on);
}

void THintBlink::step()
{
    // On in phases 0, 2 and 4, off in 1 and 3; the last off ends it.
    ++m_phase;
    const bool last = m_phase >= 2 * Flashes - 1;
    if (!last) {
        show(m_phase % 2 == 0);
        return;
    }
    m_timer.stop();
    show(false);
    // What the player looked away from stays: steady, until the next move, pause, new board or end.
    m_steady = true;
    m_overlay.setFrame(m_iconSlot, m_icon, TFrameStyle::hintSteady());
    m_overlay.setFrame(m_cellSlot, m_cell, TFrameStyle::hintSteady());
}
