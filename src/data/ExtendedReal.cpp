// Extended reals in software: exact intermediate results in 128 bits, one rounding each.
#include "data/ExtendedReal.h"

#include <bit>
#include <stdexcept>

namespace {

// An unsigned 128-bit integer from two 64-bit halves, enough for a product of two
// significands and for a significand with 64 bits of room below it.
struct U128 {
    uint64_t Hi = 0;
    uint64_t Lo = 0;
};

bool IsZero(U128 v)
{
    return v.Hi == 0 && v.Lo == 0;
}

int BitLength(U128 v)
{
    return v.Hi ? 128 - std::countl_zero(v.Hi) : 64 - std::countl_zero(v.Lo);
}

U128 Add(U128 a, U128 b)
{
    const uint64_t lo = a.Lo + b.Lo;
    return {a.Hi + b.Hi + (lo < a.Lo), lo};
}

// a - b, for a >= b.
U128 Sub(U128 a, U128 b)
{
    return {a.Hi - b.Hi - (a.Lo < b.Lo), a.Lo - b.Lo};
}

// v / 2^s cut down; sticky collects whether a one bit fell out.
U128 ShiftRight(U128 v, int s, bool& sticky)
{
    if (s <= 0)
        return v;
    if (s >= 128) {
        sticky |= !IsZero(v);
        return {};
    }
    if (s >= 64) {
        const int t = s - 64;
        sticky |= v.Lo != 0 || (t > 0 && (v.Hi << (64 - t)) != 0);
        return {0, t > 0 ? v.Hi >> t : v.Hi};
    }
    sticky |= (v.Lo << (64 - s)) != 0;
    return {v.Hi >> s, (v.Lo >> s) | (v.Hi << (64 - s))};
}

// v * 2^s for 0 <= s < 128, where no one bit leaves the top.
U128 ShiftLeft(U128 v, int s)
{
    if (s <= 0)
        return v;
    if (s >= 64)
        return {v.Lo << (s - 64), 0};
    return {(v.Hi << s) | (v.Lo >> (64 - s)), v.Lo << s};
}

U128 Multiply(uint64_t a, uint64_t b)
{
    const uint64_t a0 = a & 0xffffffff, a1 = a >> 32;
    const uint64_t b0 = b & 0xffffffff, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (p00 & 0xffffffff) | (middle << 32)};
}

// The value (magnitude + d) * 2^exponent, where d is 0 when sticky is false and lies strictly
// between 0 and 1 when it is true, to 64 bits, to nearest, ties to even. A sticky magnitude
// has more than 65 bits, so its guard bit and the bits below it are all there.
ExtendedReal Round(bool negative, U128 magnitude, int exponent, bool sticky)
{
    if (IsZero(magnitude))
        return {};
    const int length = BitLength(magnitude);
    if (length <= 64) {
        const int s = 64 - length;
        return {negative, exponent - s, ShiftLeft(magnitude, s).Lo};
    }
    const int s = length - 64;
    bool below = sticky;
    const U128 withGuard = ShiftRight(magnitude, s - 1, below);
    const bool guard = withGuard.Lo & 1;
    uint64_t significand = (withGuard.Lo >> 1) | (withGuard.Hi << 63);
    exponent += s;
    if (guard && (below || (significand & 1))) {
        ++significand;
        if (significand == 0) { // carried out of the top: 2^64
            significand = uint64_t(1) << 63;
            ++exponent;
        }
    }
    return {negative, exponent, significand};
}

bool MagnitudeLess(const ExtendedReal& a, const ExtendedReal& b)
{
    if (a.IsZero() || b.IsZero())
        return a.IsZero() && !b.IsZero();
    return a.Exponent != b.Exponent ? a.Exponent < b.Exponent : a.Significand < b.Significand;
}

} // namespace

ExtendedReal ExtendedReal::FromInteger(int64_t value)
{
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    return FromParts(value < 0, magnitude, 0);
}

ExtendedReal ExtendedReal::FromFloat(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const bool negative = bits >> 31;
    const int biased = int((bits >> 23) & 0xff);
    const uint32_t fraction = bits & 0x7fffff;
    if (biased == 0xff)
        throw std::domain_error("extended real: not a finite float");
    if (biased == 0) // zero or subnormal
        return FromParts(negative, fraction, -149);
    return FromParts(negative, fraction | (uint32_t(1) << 23), biased - 150);
}

int32_t ExtendedReal::Trunc() const
{
    if (IsZero() || Exponent <= -64)
        return 0;
    if (Exponent >= 0)
        throw std::overflow_error("extended real: too large for 32 bits");
    const uint64_t magnitude = Significand >> -Exponent;
    if (magnitude > (Negative ? uint64_t(1) << 31 : (uint64_t(1) << 31) - 1))
        throw std::overflow_error("extended real: too large for 32 bits");
    return Negative ? int32_t(0 - magnitude) : int32_t(magnitude);
}

ExtendedReal operator+(const ExtendedReal& a, const ExtendedReal& b)
{
    if (a.IsZero())
        return b.IsZero() ? ExtendedReal{a.Negative && b.Negative, 0, 0} : b;
    if (b.IsZero())
        return a;
    const bool swap = MagnitudeLess(a, b);
    const ExtendedReal& big = swap ? b : a;
    const ExtendedReal& small = swap ? a : b;
    // Both significands one place below the top of 128 bits, so that a sum cannot carry out.
    const U128 x{big.Significand >> 1, big.Significand << 63};
    bool sticky = false;
    const U128 y = ShiftRight({small.Significand >> 1, small.Significand << 63},
                              big.Exponent - small.Exponent, sticky);
    const int exponent = big.Exponent - 63;
    if (big.Negative == small.Negative)
        return Round(big.Negative, Add(x, y), exponent, sticky);
    // The part of y that fell out makes the difference a little smaller: one less, plus a bit.
    const U128 difference = Sub(x, y);
    return Round(big.Negative, sticky ? Sub(difference, {0, 1}) : difference, exponent, sticky);
}

ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b)
{
    return a + (-b);
}

ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b)
{
    const bool negative = a.Negative != b.Negative;
    if (a.IsZero() || b.IsZero())
        return {negative, 0, 0};
    return Round(negative, Multiply(a.Significand, b.Significand), a.Exponent + b.Exponent, false);
}

ExtendedReal operator/(const ExtendedReal& a, const ExtendedReal& b)
{
    if (b.IsZero())
        throw std::domain_error("extended real: division by zero");
    const bool negative = a.Negative != b.Negative;
    if (a.IsZero())
        return {negative, 0, 0};
    // Long division of the significands, one quotient bit a step: the integer bit and 65 bits
    // below it, 66 at most, so the guard bit is there; the remainder says whether more follow.
    const uint64_t divisor = b.Significand;
    uint64_t remainder = a.Significand;
    U128 quotient{};
    if (remainder >= divisor) {
        remainder -= divisor;
        quotient.Lo = 1;
    }
    for (int i = 0; i < 65; ++i) {
        const bool top = remainder >> 63;
        remainder <<= 1;
        quotient = ShiftLeft(quotient, 1);
        if (top || remainder >= divisor) {
            remainder -= divisor;
            quotient.Lo |= 1;
        }
    }
    return Round(negative, quotient, a.Exponent - b.Exponent - 65, remainder != 0);
}

bool operator==(const ExtendedReal& a, const ExtendedReal& b)
{
    if (a.IsZero() || b.IsZero())
        return a.IsZero() && b.IsZero();
    return a.Negative == b.Negative && a.Exponent == b.Exponent && a.Significand == b.Significand;
}
