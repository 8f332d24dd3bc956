// The random source of the game: uniform integers, seedable, injected into whoever draws.
#pragma once

#include <cstdint>
#include <random>

class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    // A uniform integer in 0..n - 1; n >= 1.
    virtual int Random(int n) = 0;
};

// The program's generator; it seeds it from the time of day, tests from a fixed number.
class TSeededRandom final : public TRandomSource {
public:
    explicit TSeededRandom(uint32_t seed = 0) : m_engine(seed) {}
    void seed(uint32_t value) { m_engine.seed(value); }
    int Random(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};
