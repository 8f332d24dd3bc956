// The software extended reals and the scrambler's generator held against the x87 FPU, where
// long double is its 80-bit format: every operation on random operands, and every key.
#include "data/Scrambler.h"

#include <cfloat>

#if LDBL_MANT_DIG == 64

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

// The generator as it ran on the FPU before it moved to software, kept as the reference.
namespace x87 {

constexpr long double GenBase = 0xc.a62c1d6d2da949p-2L;

int32_t Trunc(long double value)
{
    return int32_t(value);
}

SixByteReal Store(long double value)
{
    SixByteReal real;
    if (value == 0.0L)
        return real;
    int exponent = 0;
    const long double m = std::frexp(std::fabs(value), &exponent);
    const uint64_t full = uint64_t(std::ldexp(m, 64));
    uint64_t kept = full >> 24;
    kept += (full >> 23) & 1;
    if (kept >> 40) {
        kept >>= 1;
        ++exponent;
    }
    const int biased = exponent - 1 + 129;
    if (biased < 1)
        return real;
    if (biased > 255)
        throw std::overflow_error("6-byte real: value out of range");
    real.Bytes[0] = uint8_t(biased);
    for (int i = 1; i <= 5; ++i)
        real.Bytes[i] = uint8_t(kept >> (8 * (i - 1)));
    real.Bytes[5] &= 0x7f;
    if (std::signbit(value))
        real.Bytes[5] |= 0x80;
    return real;
}

long double Load(const SixByteReal& real)
{
    if (real.Bytes[0] == 0)
        return 0.0L;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | real.Bytes[i];
    const bool negative = fraction & (uint64_t(1) << 39);
    const uint64_t significand = (fraction & ((uint64_t(1) << 39) - 1)) | (uint64_t(1) << 39);
    const long double magnitude = std::ldexp((long double)significand, int(real.Bytes[0]) - 129 - 39);
    return negative ? -magnitude : magnitude;
}

struct Generator {
    SixByteReal state;

    explicit Generator(int16_t k) : state(Store(std::fabs((long double)k / GenBase))) {}

    int Next(int n)
    {
        const long double t = Load(state);
        const long double r = Load(Store(t - (long double)Trunc(t)));
        const int shift = Trunc(r * (long double)n);
        // volatile: each result rounded to 64 bits and nothing fused.
        volatile long double product = r * (long double)GenFactor;
        volatile long double sum = product + GenBase;
        state = Store(sum);
        return shift;
    }
};

} // namespace x87

long double ToLong(const ExtendedReal& v)
{
    const long double magnitude = std::ldexp((long double)v.Significand, v.Exponent);
    return v.Negative ? -magnitude : magnitude;
}

ExtendedReal FromLong(long double v)
{
    if (v == 0.0L)
        return {};
    int exponent = 0;
    const long double m = std::frexp(std::fabs(v), &exponent);
    return ExtendedReal::FromParts(std::signbit(v), uint64_t(std::ldexp(m, 64)), exponent - 64);
}

// Operands that make ties and long carries likely: significands with runs of zeros or ones
// at either end, exponents close together and far apart.
ExtendedReal RandomOperand(std::mt19937_64& gen)
{
    uint64_t significand = gen();
    switch (gen() % 4) {
    case 0:
        significand &= ~uint64_t(0) << (gen() % 64);
        break;
    case 1:
        significand |= ~(~uint64_t(0) << (gen() % 64));
        break;
    case 2:
        significand >>= gen() % 64;
        break;
    default:
        break;
    }
    if (significand == 0)
        significand = 1;
    const int exponent = int(gen() % 300) - 150;
    return ExtendedReal::FromParts(gen() & 1, significand, exponent);
}

// The stored bytes, or nothing when the store overflows.
template <typename Store>
std::optional<std::array<uint8_t, 6>> storedBytes(Store store)
{
    try {
        return store().Bytes;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

TEST(ExtendedRealAgainstX87, EveryOperationOnRandomOperands)
{
    std::mt19937_64 gen(2718);
    for (int i = 0; i < 1000000; ++i) {
        const ExtendedReal a = RandomOperand(gen);
        ExtendedReal b = RandomOperand(gen);
        if (i % 3 == 0) // exponents close enough for carries and cancellation
            b.Exponent = a.Exponent + int(gen() % 130) - 65;
        const long double la = ToLong(a), lb = ToLong(b);
        ASSERT_EQ(FromLong(la), a);
        volatile long double sum = la + lb, difference = la - lb, product = la * lb, quotient = la / lb;
        ASSERT_EQ(a + b, FromLong(sum)) << i;
        ASSERT_EQ(a - b, FromLong(difference)) << i;
        ASSERT_EQ(a * b, FromLong(product)) << i;
        ASSERT_EQ(a / b, FromLong(quotient)) << i;
        // From below 2^-128 to above 2^127: the store's underflow and overflow too.
        const ExtendedReal toStore =
            ExtendedReal::FromParts(a.Negative, a.Significand, int(gen() % 280) - 224);
        ASSERT_EQ(storedBytes([&] { return SixByteReal::FromExtended(toStore); }),
                  storedBytes([&] { return x87::Store(ToLong(toStore)); })) << i;
        const ExtendedReal small = ExtendedReal::FromParts(a.Negative, a.Significand, -int(gen() % 100));
        if (std::fabs(ToLong(small)) < 0x1p31L)
            ASSERT_EQ(small.Trunc(), x87::Trunc(ToLong(small))) << i;
    }
}

// Every 16-bit k, with an alphabet length that changes with the key, over the longest text:
// the steps the portable sweep digest (test_scrambler.cpp) folds, so where both pass, that
// digest is the FPU's too. In eight parts of 8192 keys, which ctest runs side by side.
class ScramblerAgainstX87 : public testing::TestWithParam<int> {};

TEST_P(ScramblerAgainstX87, EveryKeyEveryStep)
{
    const int first = INT16_MIN + GetParam() * 8192;
    int failures = 0;
    for (int key = first; key < first + 8192 && failures < 10; ++key) {
        const int16_t k = int16_t(key);
        TScramblerGenerator soft(k);
        x87::Generator hard(k);
        const int n = 1 + (key & 0xffff) % 255;
        for (int step = 0; step <= 255; ++step) {
            if (soft.State().Bytes != hard.state.Bytes) {
                ADD_FAILURE() << "key " << k << ": states differ before step " << step;
                ++failures;
                break;
            }
            if (step < 255 && soft.Next(n) != hard.Next(n)) {
                ADD_FAILURE() << "key " << k << ": amounts differ at step " << step;
                ++failures;
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ScramblerAgainstX87, testing::Range(0, 8));

} // namespace

#endif
