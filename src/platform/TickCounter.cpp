// The steady 32-bit tick counter and the wait between animation frames.
#include "platform/TickCounter.h"

#include <chrono>
#include <thread>

uint32_t TSteadyTickSource::GetTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void TSteadyTickSource::sleepFor(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TTickSource& systemTicks()
{
    static TSteadyTickSource ticks;
    return ticks;
}

void Delay(int32_t ms, TTickSource& ticks)
{
    const uint32_t start = ticks.GetTickCount();
    const auto end = int32_t(start + uint32_t(ms));
    for (;;) {
        const uint32_t reading = ticks.GetTickCount();
        const auto now = int32_t(reading);
        if (now > end)
            return;
        // An end of exactly 2^31 - 1 can never be passed by a signed reading; the wait would
        // last until the counter came round again, weeks later. Time spent ends it as well.
        const uint32_t elapsed = reading - start;
        if (ms >= 0 && elapsed > uint32_t(ms))
            return;
        // The first reading that passes the end is end + 1.
        const int64_t remaining = ms >= 0 ? int64_t(ms) - elapsed + 1 : int64_t(end) - now + 1;
        ticks.sleepFor(uint32_t(remaining));
    }
}
