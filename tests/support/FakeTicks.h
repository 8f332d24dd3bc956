// A tick counter driven by hand: sleeping advances it, a hook can look at the world meanwhile.
#pragma once

#include "platform/TickCounter.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

class FakeTicks final : public TTickSource {
public:
    explicit FakeTicks(uint32_t start = 1000) : m_real(start) {}

    // The counter shows the real time rounded down to this step, like a coarse timer.
    uint32_t granularity = 1;
    std::vector<uint32_t> sleeps;
    std::function<void()> onSleep;

    uint32_t GetTickCount() override
    {
        if (++m_reads > 1000000)
            throw std::runtime_error("the counter was read a million times");
        return m_real - m_real % granularity;
    }
    void sleepFor(uint32_t ms) override
    {
        sleeps.push_back(ms);
        if (onSleep)
            onSleep();
        m_real += ms;
    }
    uint32_t now() const { return m_real; }
    uint64_t totalSlept() const
    {
        uint64_t sum = 0;
        for (uint32_t s : sleeps)
            sum += s;
        return sum;
    }

private:
    uint32_t m_real;
    int m_reads = 0;
};
