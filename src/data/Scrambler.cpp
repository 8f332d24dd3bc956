// The entry scrambler's generator, its 6-byte state store and the rotation.
#include "data/Scrambler.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr int SignificandBits = 40;
constexpr int ExponentBias = 129;

// Cuts toward zero into 32 bits; the constants keep every argument below 2^31.
int32_t Trunc(long double value)
{
    return int32_t(value);
}

} // namespace

SixByteReal SixByteReal::FromExtended(long double value)
{
    SixByteReal real;
    if (std::isnan(value) || std::isinf(value))
        throw std::overflow_error("6-byte real: value out of range");
    if (value == 0.0L)
        return real;
    const bool negative = std::signbit(value);
    int exponent = 0;
    // value = m * 2^exponent with 0.5 <= m < 1; m's 64 bits scale exactly to an integer.
    const long double m = std::frexp(std::fabs(value), &exponent);
    const uint64_t full = uint64_t(std::ldexp(m, 64));
    uint64_t kept = full >> (64 - SignificandBits);
    kept += (full >> (63 - SignificandBits)) & 1; // ties and above go away from zero
    if (kept >> SignificandBits) {
        kept >>= 1;
        ++exponent;
    }
    // The value is now kept * 2^(exponent - 40), that is 1.f * 2^(exponent - 1).
    const int biased = exponent - 1 + ExponentBias;
    if (biased < 1)
        return real; // below 2^-128
    if (biased > 255)
        throw std::overflow_error("6-byte real: value out of range");
    real.Bytes[0] = uint8_t(biased);
    for (int i = 1; i <= 5; ++i)
        real.Bytes[i] = uint8_t(kept >> (8 * (i - 1)));
    real.Bytes[5] &= 0x7f; // drop the implicit leading bit
    if (negative)
        real.Bytes[5] |= 0x80;
    return real;
}

long double SixByteReal::ToExtended() const
{
    if (Bytes[0] == 0)
        return 0.0L;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | Bytes[i];
    const bool negative = fraction & (uint64_t(1) << 39);
    const uint64_t significand = (fraction & ((uint64_t(1) << 39) - 1)) | (uint64_t(1) << 39);
    const long double magnitude =
        std::ldexp((long double)significand, int(Bytes[0]) - ExponentBias - (SignificandBits - 1));
    return negative ? -magnitude : magnitude;
}

std::string TEntryScrambler::Scramble(const std::string& text) const
{
    return Transform(text, Key);
}

std::string TEntryScrambler::Unscramble(const std::string& text) const
{
    // InitScrambler never gives -32768, so the negation fits.
    return Transform(text, int16_t(-Key));
}

std::string TEntryScrambler::Transform(const std::string& text, int16_t k) const
{
    std::string result = text;
    if (result.empty() || Alphabet.empty())
        return result;
    const long double seed = (long double)k / GenBase;
    long double r = SixByteReal::FromExtended(std::fabs(seed)).ToExtended();
    const int n = int(Alphabet.size());
    for (char& c : result) {
        const long double t = r;
        r = SixByteReal::FromExtended(t - (long double)Trunc(t)).ToExtended();
        int shift = Trunc(r * (long double)n);
        if (k < 0)
            shift = -shift;
        // Two roundings to 64 bits, then the store: kept apart so nothing fuses them.
        const long double product = r * (long double)GenFactor;
        const long double sum = product + GenBase;
        r = SixByteReal::FromExtended(sum).ToExtended();
        const std::string::size_type j = Alphabet.find(c);
        if (j != std::string::npos)
            c = Alphabet[(int(j) + n + shift) % n];
    }
    return result;
}

TEntryScrambler InitScrambler(const std::string& alphabet, int32_t key)
{
    TEntryScrambler scrambler;
    // A stored alphabet is a short string: at most 255 characters.
    scrambler.Alphabet = alphabet.empty() ? std::string(DefaultScramblerAlphabet)
                                          : alphabet.substr(0, 255);
    const int64_t magnitude = key < 0 ? -int64_t(key) : int64_t(key);
    int16_t k = int16_t(uint16_t(uint64_t(magnitude) & 0xffff));
    if (k == 0)
        k = ZeroKeySubstitute;
    // -32768 has no 16-bit negation, so Unscramble would scramble again; cap it like a
    // key that is too large.
    if (k > KeyLimit || k == std::numeric_limits<int16_t>::min())
        k = KeyLimit;
    scrambler.Key = k;
    return scrambler;
}

const TEntryScrambler& HighScoreScrambler()
{
    static const TEntryScrambler scrambler = InitScrambler("", HighScoreKey);
    return scrambler;
}

void InitHighScoreScrambler()
{
    HighScoreScrambler();
}
