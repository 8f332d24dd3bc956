// The entry scrambler's generator, its 6-byte state store and the rotation.
#include "data/Scrambler.h"

#include <limits>
#include <stdexcept>

namespace {

constexpr int SignificandBits = 40;
constexpr int ExponentBias = 129;

} // namespace

SixByteReal SixByteReal::FromExtended(const ExtendedReal& value)
{
    SixByteReal real;
    if (value.IsZero())
        return real;
    // The value is full * 2^Exponent with the top bit of full set.
    const uint64_t full = value.Significand;
    int exponent = value.Exponent + (64 - SignificandBits);
    uint64_t kept = full >> (64 - SignificandBits);
    kept += (full >> (63 - SignificandBits)) & 1; // ties and above go away from zero
    if (kept >> SignificandBits) {
        kept >>= 1;
        ++exponent;
    }
    // The value is now kept * 2^exponent, that is 1.f * 2^(exponent + 39).
    const int64_t biased = int64_t(exponent) + (SignificandBits - 1) + ExponentBias;
    if (biased < 1)
        return real; // below 2^-128
    if (biased > 255)
        throw std::overflow_error("6-byte real: value out of range");
    real.Bytes[0] = uint8_t(biased);
    for (int i = 1; i <= 5; ++i)
        real.Bytes[i] = uint8_t(kept >> (8 * (i - 1)));
    real.Bytes[5] &= 0x7f; // drop the implicit leading bit
    if (value.Negative)
        real.Bytes[5] |= 0x80;
    return real;
}

ExtendedReal SixByteReal::ToExtended() const
{
    if (Bytes[0] == 0)
        return {};
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | Bytes[i];
    const bool negative = fraction & (uint64_t(1) << 39);
    const uint64_t significand = (fraction & ((uint64_t(1) << 39) - 1)) | (uint64_t(1) << 39);
    return ExtendedReal::FromParts(negative, significand,
                                   int(Bytes[0]) - ExponentBias - (SignificandBits - 1));
}

TScramblerGenerator::TScramblerGenerator(int16_t k)
{
    // k enters exactly; the quotient is rounded once, then stored.
    state = SixByteReal::FromExtended((ExtendedReal::FromInteger(k) / GenBase).Abs());
}

int TScramblerGenerator::Next(int n)
{
    // The fraction of the state; the constants keep its integer part below 2^31.
    const ExtendedReal t = state.ToExtended();
    const ExtendedReal r =
        SixByteReal::FromExtended(t - ExtendedReal::FromInteger(t.Trunc())).ToExtended();
    const int shift = (r * ExtendedReal::FromInteger(n)).Trunc();
    // Two roundings to 64 bits, then the store.
    static const ExtendedReal factor = ExtendedReal::FromFloat(GenFactor);
    state = SixByteReal::FromExtended(r * factor + GenBase);
    return shift;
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
    TScramblerGenerator generator(k);
    const int n = int(Alphabet.size());
    for (char& c : result) {
        int shift = generator.Next(n);
        if (k < 0)
            shift = -shift;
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
