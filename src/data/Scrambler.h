// The entry scrambler: a keyed, reversible rotation of letters and digits for stored entries.
#pragma once

#include "data/ExtendedReal.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr const char* DefaultScramblerAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Any value fits, because the generator below never leaves 0..32767; this one is easy to spot.
inline constexpr int32_t HighScoreKey = 27183;
// A key of 0 would seed the generator with 0 and freeze every shift at 0.
inline constexpr int16_t ZeroKeySubstitute = 4711;
// Keeps the seed |k| / GenBase well inside the 32-bit truncation range.
inline constexpr int16_t KeyLimit = 30011;
// sqrt(10) to 64 bits, 0xc.a62c1d6d2da949p-2: an irrational-looking addend that keeps the
// state away from 0 and the seed near |k| / 3.16 < 10^4.
inline constexpr ExtendedReal GenBase = ExtendedReal::FromParts(false, 0xca62c1d6d2da9490, -62);
// Exact in single precision (9821 + 325/1024); large enough to spread each fraction over
// thousands of integers, small enough that the state stays below 10^4 + 4.
inline constexpr float GenFactor = 9821.3173828125f;

// A 6-byte real: byte 0 the exponent (bias 129, 0 means the value 0), bytes 1..5 the 39
// fraction bits below an implicit 1, least significant first, the top bit of byte 5 the sign.
struct SixByteReal {
    std::array<uint8_t, 6> Bytes{};

    // The nearest value with a 40-bit significand; a tie goes away from zero. A result below
    // 2^-128 becomes 0. Throws std::overflow_error for values the format cannot hold
    // (2^127 and above).
    static SixByteReal FromExtended(const ExtendedReal& value);
    // Exact.
    ExtendedReal ToExtended() const;
};

// The generator of Transform's rotation amounts: seeded from |k|, one step a position, all in
// extended precision with the state stored as a 6-byte real between steps.
class TScramblerGenerator {
public:
    explicit TScramblerGenerator(int16_t k);
    // The amount for the next position, in 0..n - 1 for an alphabet of n characters.
    int Next(int n);
    // The state as stored after the last step.
    const SixByteReal& State() const { return state; }

private:
    SixByteReal state;
};

struct TEntryScrambler {
    std::string Alphabet; // the characters that rotate, in rotation order, 1..255 of them
    int16_t Key = ZeroKeySubstitute; // never 0

    std::string Scramble(const std::string& text) const;
    std::string Unscramble(const std::string& text) const;
    // Rotates every alphabet character by the generator's amount for its position, backwards
    // when k < 0; every other byte passes unchanged and the length stays.
    std::string Transform(const std::string& text, int16_t k) const;
};

// The empty alphabet means the default one. The key is taken as |key|, low 16 bits, signed;
// 0 becomes ZeroKeySubstitute, above KeyLimit becomes KeyLimit.
TEntryScrambler InitScrambler(const std::string& alphabet, int32_t key);

// The one scrambler of the stored high-score entries; the program start calls
// InitHighScoreScrambler() before any window so that it exists from then on.
const TEntryScrambler& HighScoreScrambler();
void InitHighScoreScrambler();
