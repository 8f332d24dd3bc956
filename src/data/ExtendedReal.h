// Extended reals in software: the 64-bit-significand arithmetic of an x87 FPU, each result
// taken to the nearest value with ties to even, in integer operations only, so that the entry
// scrambler draws the same amounts on every machine.
#pragma once

#include <bit>
#include <cstdint>

struct ExtendedReal {
    // The value is (Negative ? -1 : 1) * Significand * 2^Exponent. Significand is 0 for
    // zero, and has its top bit set for every other value.
    bool Negative = false;
    int Exponent = 0;
    uint64_t Significand = 0;

    // Exact: every 64-bit integer has a 64-bit significand.
    static ExtendedReal FromInteger(int64_t value);
    // Exact for every finite float; throws std::domain_error for infinities and NaN.
    static ExtendedReal FromFloat(float value);
    // significand * 2^exponent, exact.
    static constexpr ExtendedReal FromParts(bool negative, uint64_t significand, int exponent)
    {
        if (significand == 0)
            return {};
        const int s = std::countl_zero(significand);
        return {negative, exponent - s, significand << s};
    }

    bool IsZero() const { return Significand == 0; }
    ExtendedReal Abs() const { return {false, Exponent, Significand}; }
    ExtendedReal operator-() const { return {IsZero() ? false : !Negative, Exponent, Significand}; }

    // Cuts toward zero; throws std::overflow_error unless the result fits 32 bits.
    int32_t Trunc() const;
};

// Each rounded once to 64 bits, to nearest, ties to even. The exponent is not bounded: the
// scrambler's values, 6-byte reals and 16-bit integers, stay far inside the x87 range, so
// overflow and subnormal results never arise there. Division by zero throws
// std::domain_error.
ExtendedReal operator+(const ExtendedReal& a, const ExtendedReal& b);
ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b);
ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b);
ExtendedReal operator/(const ExtendedReal& a, const ExtendedReal& b);

// Equal values; both zeros are equal.
bool operator==(const ExtendedReal& a, const ExtendedReal& b);
