// The millisecond counter the animations wait on, and the wait itself.
#pragma once

#include <cstdint>

// A 32-bit millisecond counter that wraps from 2^32 - 1 to 0, and a way to sleep.
// Injectable, so that tests can drive the counter by hand.
class TTickSource {
public:
    virtual ~TTickSource() = default;
    virtual uint32_t GetTickCount() = 0;
    // Sleeps for about ms milliseconds; may return early or late, callers re-read the counter.
    virtual void sleepFor(uint32_t ms) = 0;
};

// Milliseconds of the steady clock (time since boot on Linux), cut to 32 bits.
class TSteadyTickSource final : public TTickSource {
public:
    uint32_t GetTickCount() override;
    void sleepFor(uint32_t ms) override;
};

// The program's counter.
TTickSource& systemTicks();

// Waits until the counter reads past start + ms. The end is computed in 32 bits with
// wrap-around, and both the end and each reading are compared as signed 32-bit numbers, so
// a wait whose end lands beyond 2^31 - 1 ends at once. A wait also ends once more than ms
// have passed, so an end of exactly 2^31 - 1 does not hang. Takes no events; sleeps for the
// remaining time instead of spinning.
void Delay(int32_t ms, TTickSource& ticks = systemTicks());
