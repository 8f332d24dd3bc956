// The entry scrambler: its 6-byte store, key rules, rotation and known answers.
#include "data/Scrambler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <stdexcept>

namespace {

using Bytes = std::array<uint8_t, 6>;

// significand * 2^exponent, negated when asked.
ExtendedReal x(uint64_t significand, int exponent, bool negative = false)
{
    // The cases spell one value in whatever parts show it best: 2 appears as x(2, 0) and as x(1,
    // 1), so the comparisons below rely on equal values being equal however their parts were
    // written.
    return ExtendedReal::FromParts(negative, significand, exponent);
}

// A value's trip through the six bytes and back. FromExtended does the rounding; the way back is
// exact, as ReadingBackIsExact holds, so any difference between input and result comes from the
// store.
ExtendedReal stored(const ExtendedReal& v)
{
    return SixByteReal::FromExtended(v).ToExtended();
}

// The 1 is widened before the shift because the cases go up to bit(63), and shifting a plain int
// that far is undefined. n must stay within 0 to 63.
constexpr uint64_t bit(int n)
{
    return uint64_t(1) << n;
}

// Byte 0 holds the exponent plus 129, and 0 there means the value zero. Bytes 1 to 5 hold the 39
// bits after the leading 1, low byte first; the leading 1 isn't stored, and its place, the top bit
// of byte 5, carries the sign. So -1.5 is 129 with a last byte of 0xC0: 0x80 for the minus and
// 0x40 for the half.
TEST(SixByteReal, Layout)
{
    EXPECT_EQ(SixByteReal::FromExtended({}).Bytes, (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(x(1, 0)).Bytes, (Bytes{129, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(x(3, -1, true)).Bytes, (Bytes{129, 0, 0, 0, 0, 0xC0}));
    EXPECT_EQ(SixByteReal::FromExtended(x(1, -1)).Bytes, (Bytes{128, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(x(bit(39) + 1, -39)).Bytes, (Bytes{129, 1, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(x(bit(40) - 1, -39, true)).Bytes,
              (Bytes{129, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // 2^-128 is the smallest magnitude kept: -128 + 129 leaves 1 in byte 0, and one step lower
    // would give the 0 that stands for zero.
    EXPECT_EQ(SixByteReal::FromExtended(x(1, -128)).Bytes, (Bytes{1, 0, 0, 0, 0, 0}));
}

TEST(SixByteReal, RoundsToFortyBitsWithTiesAwayFromZero)
{
    struct Case {
        ExtendedReal in;
        ExtendedReal out;
    };
    // 1 + 2^-40 is half a unit in the last kept place of 1.x.
    const Case cases[] = {
        {x(bit(40) + 1, -40), x(bit(39) + 1, -39)},             // tie: up, where nearest-even stays
        {x(bit(40) + 1, -40, true), x(bit(39) + 1, -39, true)}, // tie: away from zero when negative
        {x(bit(40) + 3, -40), x(bit(38) + 1, -38)},             // tie on an odd place: up as well
        {x(bit(63) + bit(23) - 1, -63), x(1, 0)},               // just below the tie: down
        {x(bit(63) + bit(23) + 1, -63), x(bit(39) + 1, -39)},   // just above: up
        {x(bit(41) - 1, -40), x(1, 1)},                         // all ones: carry into the exponent
        {x(1000 * bit(32) + 3, -32), x(1000 * bit(30) + 1, -30)}, // tie at a larger exponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.Significand) + " " + std::to_string(c.in.Exponent));
        EXPECT_EQ(stored(c.in), c.out);
    }
    // The carry seen in the bytes: 41 ones lose their last bit and round up to 2^40, which no
    // longer fits in 40 bits. The significand falls back to a lone leading 1 and byte 0 goes from
    // 129 to 130.
    EXPECT_EQ(SixByteReal::FromExtended(x(bit(41) - 1, -40)).Bytes, (Bytes{130, 0, 0, 0, 0, 0}));
}

TEST(SixByteReal, UnderflowAndOverflow)
{
    // Below 2^-128 there are no subnormals: the result is plain zero, also for the negative input.
    // The second case lies just under 2^-128 but has only 20 significant bits, so there is nothing
    // to round and it can't be lifted into range.
    EXPECT_EQ(stored(x(1, -129)), ExtendedReal{});
    EXPECT_EQ(stored(x(bit(20) - 1, -148)), ExtendedReal{});
    EXPECT_EQ(stored(x(1, -140, true)), ExtendedReal{});
    // Rounds up onto the smallest normal value, so it is kept.
    EXPECT_EQ(stored(x(bit(42) - 1, -170)), x(1, -128));
    // 40 ones with the leading bit at 2^126 put 126 + 129 = 255 in byte 0, its highest value.
    // 2^127 would need 256, hence the throw.
    const ExtendedReal largest = x(bit(40) - 1, 87);
    EXPECT_EQ(stored(largest), largest);
    EXPECT_THROW(SixByteReal::FromExtended(x(1, 127)), std::overflow_error);
    // The range check has to come after the rounding. These 42 bits end in 01, a quarter of the
    // last kept place, and fall back to the largest value; the next case ends in a half, rounds up
    // to 2^127 and must throw.
    EXPECT_EQ(stored(x(((bit(40) - 1) << 2) + 1, 85)), largest); // below the tie
    EXPECT_THROW(SixByteReal::FromExtended(x(((bit(40) - 1) << 1) + 1, 86)),
                 std::overflow_error); // tie: up
}

// Values that already fit in 40 bits must come back unchanged, with either sign. The fixed seed
// gives the same thousand values on every run.
TEST(SixByteReal, ReadingBackIsExact)
{
    std::mt19937_64 gen(7);
    for (int i = 0; i < 1000; ++i) {
        // The shift leaves 40 random bits, and setting bit 39 makes the significand exactly 40
        // bits wide, so the store has nothing to round off.
        const uint64_t significand = (gen() >> 24) | bit(39);
        // The exponent runs from -167 to 82. With the leading bit 39 places higher the values
        // start between 2^-128 and 2^121, which puts 1 to 250 in byte 0: neither underflow nor
        // overflow can occur.
        const int exponent = int(gen() % 250) - 128 - 39;
        ASSERT_EQ(stored(x(significand, exponent)), x(significand, exponent)) << i;
        ASSERT_EQ(stored(x(significand, exponent, true)), x(significand, exponent, true)) << i;
    }
}

// Each operation rounds once to 64 bits, to nearest, ties to even. one = 2^63 * 2^-63, whose
// last place is 2^-63 above it and 2^-64 below it.
TEST(ExtendedReal, RoundsToNearestEven)
{
    const ExtendedReal one = x(1, 0);
    struct Case {
        const char* what;
        ExtendedReal result;
        ExtendedReal expected;
    };
    // Some addends lie far below the last place yet still decide the result. 1 + 2^-64 is a tie
    // and stays 1, but a further 2^-127 tips it up, so bits shifted out must leave a trace. In the
    // product of two 2^64 - 1, the exact value is (2^64 - 2) * 2^64 + 1; the remainder 1 is far
    // below half of 2^64, so it rounds down.
    const Case cases[] = {
        {"exact sum", one + x(1, -63), x(bit(63) + 1, -63)},
        {"tie above 1: stays even", one + x(1, -64), one},
        {"tie on an odd place: up", x(bit(63) + 1, -63) + x(1, -64), x(bit(62) + 1, -62)},
        {"above the tie, far below: up", one + x(bit(63) + 1, -127), x(bit(63) + 1, -63)},
        {"tiny addend: gone", one + x(1, -200), one},
        {"tiny subtrahend: stays", one - x(1, -200), one},
        {"tie below 1: even is 1", one - x(1, -65), one},
        {"just below that tie: down", one - x(bit(63) + 1, -128), x(~uint64_t(0), -64)},
        {"cancellation is exact", x(bit(63) + 5, -63) - one, x(5, -63)},
        {"x - x is +0", one - one, ExtendedReal{}},
        {"negative sum", x(3, 0, true) + x(1, 0), x(2, 0, true)},
        {"carry into the exponent", x(~uint64_t(0), 0) + x(1, 0), x(1, 64)},
        {"product below the half", x(~uint64_t(0), 0) * x(~uint64_t(0), 0), x(~uint64_t(0) - 1, 64)},
        {"product exact", x(3, 0) * x(5, -2, true), x(15, -2, true)},
        {"1 / 3 up", one / x(3, 0), x(0xaaaaaaaaaaaaaaab, -65)},
        {"2 / 3 up", x(2, 0) / x(3, 0), x(0xaaaaaaaaaaaaaaab, -64)},
        {"-1 / 7 down", x(1, 0, true) / x(7, 0), x(0x9249249249249249, -66, true)},
        {"quotient exact", x(21, 0) / x(7, 0), x(3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
        // The sign is compared on its own as well, so that one - one is held to +0 without leaning
        // on what == makes of a signed zero.
        EXPECT_EQ(c.result.Negative, c.expected.Negative);
    }
}

TEST(ExtendedReal, ConversionsAndTruncation)
{
    // The magnitude of INT64_MIN is 2^63, one more than int64_t can hold, so it can't be had by
    // negating the signed value.
    EXPECT_EQ(ExtendedReal::FromInteger(INT64_MIN), x(1, 63, true));
    EXPECT_EQ(ExtendedReal::FromInteger(-12), x(3, 2, true));
    // GenFactor is pinned to the exact value of its float, 10057029 / 1024 = 9821.3173828125.
    // Reading the constant at a higher precision would give another factor and with it other
    // steps.
    EXPECT_EQ(ExtendedReal::FromFloat(GenFactor), x(9821 * 1024 + 325, -10));
    EXPECT_EQ(ExtendedReal::FromFloat(-0x1p-149f), x(1, -149, true)); // subnormal
    EXPECT_THROW(ExtendedReal::FromFloat(INFINITY), std::domain_error);
    EXPECT_THROW(ExtendedReal::FromFloat(NAN), std::domain_error);
    EXPECT_EQ(GenBase, x(0xca62c1d6d2da949, -58)); // the constant tools/scramblerkat uses
    EXPECT_THROW(x(1, 0) / ExtendedReal{}, std::domain_error);

    // Trunc drops the fraction toward zero, so -1.5 gives -1 and 3.5 gives 3. Both ends of int32_t
    // are reachable: -2^31 is a valid result while +2^31 is not.
    const std::pair<ExtendedReal, int32_t> truncated[] = {
        {x(bit(31) - 1, 0), INT32_MAX}, {x(1, 31, true), INT32_MIN}, {x(3, -1, true), -1},
        {x(bit(63) - 1, -63), 0},       {x(7, -1), 3},               {x(1, -100), 0},
    };
    for (const auto& [value, expected] : truncated)
        EXPECT_EQ(value.Trunc(), expected) << expected;
    // 2^31 and -(2^31 + 1) are the first whole numbers outside int32_t on each side; they must
    // throw and not wrap.
    EXPECT_THROW(x(1, 31).Trunc(), std::overflow_error);
    EXPECT_THROW(x(bit(31) + 1, 0, true).Trunc(), std::overflow_error);
    EXPECT_THROW(x(1, 70).Trunc(), std::overflow_error);
}

// The key goes in with 32 bits and is kept with 16, which is why the two key fields differ in
// type. An empty alphabet asks for the default one.
struct InitCase {
    const char* alphabet;
    int32_t key;
    std::string expectedAlphabet;
    int16_t expectedKey;
};

// The cases agree with this order: take the key without its sign, keep the low 16 bits read as
// signed, replace 0 with ZeroKeySubstitute, and cap at KeyLimit. 65536 + 77 therefore becomes 77,
// while 40000 becomes -25536 and stays negative, since the sign was dropped before the cut to 16
// bits.
TEST(InitScrambler, AlphabetAndKeyRules)
{
    const std::string dflt = DefaultScramblerAlphabet;
    const InitCase cases[] = {
        {"", 5, dflt, 5},
        {"xyz", 5, "xyz", 5},
        {"", 0, dflt, ZeroKeySubstitute},
        {"", 65536, dflt, ZeroKeySubstitute},      // low 16 bits are 0
        {"", INT32_MIN, dflt, ZeroKeySubstitute},  // |key| = 2^31, low 16 bits 0
        {"", KeyLimit, dflt, KeyLimit},
        {"", KeyLimit + 1, dflt, KeyLimit},
        {"", -(KeyLimit + 1), dflt, KeyLimit},
        {"", -1234, dflt, 1234},
        {"", 65536 + 77, dflt, 77},
        {"", 40000, dflt, int16_t(40000 - 65536)}, // low 16 bits read as negative stay
        {"", 32768, dflt, KeyLimit},               // -32768 could not be negated
        {"", HighScoreKey, dflt, int16_t(HighScoreKey)},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(std::string(c.alphabet) + " " + std::to_string(c.key));
        const TEntryScrambler s = InitScrambler(c.alphabet, c.key);
        EXPECT_EQ(s.Alphabet, c.expectedAlphabet);
        EXPECT_EQ(s.Key, c.expectedKey);
    }
    // An alphabet is cut to its first 255 bytes.
    EXPECT_EQ(InitScrambler(std::string(300, 'q'), 1).Alphabet, std::string(255, 'q'));
    // Compared without a cast, unlike in the table: the high-score key has to pass the rules
    // unchanged.
    EXPECT_EQ(HighScoreScrambler().Key, HighScoreKey);
    EXPECT_EQ(HighScoreScrambler().Alphabet, dflt);
}

TEST(InitScrambler, NegativeKeyScramblesLikePositive)
{
    const std::string text = "1234,Karl-Heinz M\xfcller";
    EXPECT_EQ(InitScrambler("", -9876).Scramble(text), InitScrambler("", 9876).Scramble(text));
    // Neighbouring keys must give different text. Without this, a Scramble that ignored its key
    // would pass the line above.
    EXPECT_NE(InitScrambler("", 9876).Scramble(text), InitScrambler("", 9877).Scramble(text));
}

struct KnownAnswer {
    int32_t key;
    std::string text;
    // Bytes above 0x7f are written as hex escapes, and the literal is closed after them because an
    // escape takes in every hex digit that follows: "\xf6" before "6S" would otherwise be read as
    // \xf66.
    std::string scrambled;
};

// From tools/scramblerkat/kat.py, which works in exact rational arithmetic.
const KnownAnswer knownAnswers[] = {
    {27183, "0,Mr. Tazmo",
     "1,T4. 8Be9N"},
    {27183, "12672,Anna",
     "2NDKl,pOSx"},
    {27183, "-5,Bob",
     "-Q,OXv"},
    {27183, "999,J\xf6""rg Wei\xdf"" - \xe4""/\xdf"" bleiben",
     "AUG,2\xf6""WH tDC\xdf"" - \xe4""/\xdf"" VV5Hdmr"},
    {27183, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890123456",
     "BWJQxZvsxgtpT3wfWZ5gOFx6aheUaoFVUB6DNW1OeZ6HhYM615iSjA2A2W2DLA5B27YcbCxUMbt4lo19AtzUledU6t2ZprWVOcdWP8S5jOyxKygOPgxSOz4JHH5kECNvn8HqXd6cpjKaqy9qonjAt4pSMfshFuRAV6pOKoLf2NtfV0FvxC0aDXmF059VIrzY8wDMORsO8hIgjwxVoWKTCFHWjdrEIbPnVgiWyXpUAbkatbqWNR4Irt16chdFtqK"},
    {1, "0,Mr. Tazmo",
     "J,g9. hu930"},
    {1, "12672,Anna",
     "KyQPT,O7xr"},
    {1, "-5,Bob",
     "-1,TF8"},
    {1, "999,J\xf6""rg Wei\xdf"" - \xe4""/\xdf"" bleiben",
     "S5T,k\xf6""50 nqG\xdf"" - \xe4""/\xdf"" 5icel9k"},
    {1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890123456",
     "T7WVfmUbSaWtk8aM05nzySUTi4X0ufqoVMrWy1Q5PX4GDxsfaK70ShyEMwqr26yqhQ0sdzW3vBER5GNBH0U3bTgghx9vFz2lLbMN0IalwbpDKXQz27bdSCOQW10SL5cwkYEcYfyQdDDrjrTpTfTiGNA5GcCR2WYAaKxOOGeghWbjhG5PbOj7Ppb2ImelqF9EtDHlBuqZG1WvLEGXwh2mOmtcupsl7jUPk0EFz9eZSyTL011YqY7OkocosdolVpe"},
    {4711, "0,Mr. Tazmo",
     "k,0N. iMx62"},
    {4711, "12672,Anna",
     "lPkdN,PZlu"},
    {4711, "-5,Bob",
     "-S,h9s"},
    {4711, "999,J\xf6""rg Wei\xdf"" - \xe4""/\xdf"" bleiben",
     "tWn,e\xf6""6S qsk\xdf"" - \xe4""/\xdf"" rmcmZwo"},
    {4711, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890123456",
     "uYqjZWV3GdYNhTC6mZqKkWUbWrbJjmVQEaHes3nWEaTNIWlKUHQmgUtwL2tQSSXkbEBEtDiPokd3gQNJcRqPbinZZO1v4EiSQr8BsyafOUQ099N56jzljFksXqWRjR3rzlbCTjkh0WWpabIc5R1U55u2e2j2bP86WnEnYtYTuYZZrr6A8d2HdgUy7VGJ4R6sLeqXlcpDCVGegFh6ocKV5XUQpEFpugee8MYggZbP53PJ05krB1kjBvP2o6zrXxU"},
    {30011, "0,Mr. Tazmo",
     "J,5K. jTS8y"},
    {30011, "12672,Anna",
     "KOpaO,QgGw"},
    {30011, "-5,Bob",
     "-R,eAx"},
    {30011, "999,J\xf6""rg Wei\xdf"" - \xe4""/\xdf"" bleiben",
     "SVs,f\xf6""7Z sos\xdf"" - \xe4""/\xdf"" QQ3eesY"},
    {30011, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890123456",
     "TXvgabWAlfUVfpOgEEjqJAvTbnL2epu35mvq8Vmg9W9snfELNGWPcUA3sLcs89456hq3JMtR2tmAXk4lEX8LBV4nMPFTV2DW7XKwswrK8tbNrmhvbHm29Kf4qL5Zw71Kw9Up942OZgJnr5gHy0XPDdHE0LYLFlNi1OjvwcPvMVRHMLEO0ZgQGeMSVGnhLegTAEH3dHKX7uiJ1wbkCZWvJIDNXLQmwAbAJBCBgoAnvYWlRJLe8ZFp130Ce9QEtYv"},
    {766, "0,Mr. Tazmo",
     "E,yi. BODef"},
    {766, "12672,Anna",
     "Fhiyg,sb1S"},
    {766, "-5,Bob",
     "-k,2Sn"},
    {766, "999,J\xf6""rg Wei\xdf"" - \xe4""/\xdf"" bleiben",
     "Nol,x\xf6""ZU OVZ\xdf"" - \xe4""/\xdf"" 4tweoua"},
    {766, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890123456",
     "Oqo4sRy5WBBCwLvjssKxxdoTlpNDuR6D865iwIFLAlMifb7uzcVWqk0kzl9Dy5JTX7igbKHEv7NRZpnw2JrDiYkyOZb9BLMPQZtj6s4ywfMcUfXy8z4CNJApO3fXfguYxx0irvml2G3ilTPGySFiVR6aeNc9lkpjRkLrLDuj2n8c0dxQzYncF9kH7LGAboNfA9R4BW2QC4YIbrIDp3bPqYPxnoZJXbe3A6z4xnaSdp7EExBRQs3YRpHqL52G1TE"},
    {51, "0,Mr. Tazmo",
     "7,Iy. l7iyC"},
    {51, "12672,Anna",
     "8Y2Ef,SKWm"},
    {51, "-5,Bob",
     "-b,IRx"},
    {51, "999,J\xf6""rg Wei\xdf"" - \xe4""/\xdf"" bleiben",
     "Gf5,w\xf6""9D i2Z\xdf"" - \xe4""/\xdf"" Wc8gqlM"},
    {51, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890123456",
     "Hh8KrbYo1ViCvCN2NYfOPM0Vng9ctg17j4lBaBNqHonqCIEvb91Vm2c34PCyjuuDPFy6buMraG1HumWNoxsWkqZOTRDeAAZm81ZDSJp1uY41NeWBKlSCaxwfElWLLjl2vWKKZtRI9E0FvkTZCnDfqu3qPDnf0O3e1kSyyKBiwFM1wCxWkMF58gM6WDnIZvs5lZwKUt9U8JmGhdL65JThAbGRfNU8DcblriZo4hlySxggWPEG3W3wk72c5ZHqd2o"},
};

// The texts share their steps per key, so the answers can be checked against each other. For key
// 27183 the second step moves 21 places: B becomes W in the long text, and the 2 in "12672" goes
// from place 54 to 75, which wraps at 62 to 13, the N.
TEST(Scrambler, KnownAnswers)
{
    for (const KnownAnswer& c : knownAnswers) {
        SCOPED_TRACE(std::to_string(c.key) + " " + c.text);
        const TEntryScrambler s = InitScrambler("", c.key);
        EXPECT_EQ(s.Scramble(c.text), c.scrambled);
        // Unscramble starts from the table and not from Scramble's output, so an error made alike
        // in both directions can't cancel out.
        EXPECT_EQ(s.Unscramble(c.scrambled), c.text);
    }
}

// The amounts depend on the alphabet's length, so ten digits need their own answers. Bytes outside
// it stay but use up their step: after the '-' in fifth place, 2 becomes 3, a move of 1, just as 9
// becomes 0 in sixth place of the other text.
TEST(Scrambler, KnownAnswersWithOwnAlphabet)
{
    const std::pair<std::string, std::string> cases[] = {
        {"31415926535", "13746052102"},
        {"2718-2818,28", "0941-3174,98"},
    };
    const TEntryScrambler s = InitScrambler("0123456789", 12345);
    for (const auto& [text, scrambled] : cases) {
        EXPECT_EQ(s.Scramble(text), scrambled);
        EXPECT_EQ(s.Unscramble(scrambled), text);
    }
}

// FNV-1a over the state bytes and the amount of every step: every 16-bit k, an alphabet
// length that changes with the key, 255 steps, the longest text.
uint64_t SweepDigest()
{
    uint64_t hash = 0xcbf29ce484222325;
    // FNV-1a takes the byte in first and multiplies afterwards; the other order is a different
    // hash. The product wraps modulo 2^64, which is well defined for unsigned values.
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3;
    };
    auto mixState = [&mix](const SixByteReal& state) {
        for (uint8_t byte : state.Bytes)
            mix(byte);
    };
    // The counter is an int because an int16_t could never pass INT16_MAX and the loop wouldn't
    // end.
    for (int key = INT16_MIN; key <= INT16_MAX; ++key) {
        // The generator gets k directly, without InitScrambler's rules, so 0 and all negative
        // values are swept too.
        TScramblerGenerator generator{int16_t(key)};
        // The mask makes negative keys count from 32768 up, keeping the remainder and so n from 1
        // to 255. Key -1 becomes 65535, which is 257 * 255, and gives n = 1.
        const int n = 1 + (key & 0xffff) % 255;
        for (int step = 0; step < 255; ++step) {
            // Each step feeds the amount first and then the six state bytes as Next left them. The
            // digest depends on this order, so changing it, n or the step count calls for a new
            // constant.
            mix(uint8_t(generator.Next(n)));
            mixState(generator.State());
        }
    }
    return hash;
}

// What the x87 FPU gives: on x86, ScramblerAgainstX87.EveryKeyEveryStep holds the same steps
// against the FPU one by one.
constexpr uint64_t EverySweepDigest = 14860250697422798951u;

TEST(Scrambler, EveryKeyGivesTheX87Steps)
{
    // A mismatch only says that some step differs. ScramblerAgainstX87 names the key and step
    // where the FPU is at hand; elsewhere the known answers are the way to narrow it down.
    EXPECT_EQ(SweepDigest(), EverySweepDigest);
}

TEST(Scrambler, RotationWrapsAroundTheAlphabet)
{
    // The first shift for key 16 is 3 (kat.py).
    const TEntryScrambler s = InitScrambler("", 16);
    // A moves on three places to D. z passes the end of the lower-case letters into the digits and
    // lands on 2, and 9, the last byte of the alphabet, wraps round to C.
    const std::pair<const char*, const char*> cases[] = {{"A", "D"}, {"z", "2"}, {"9", "C"}};
    for (const auto& [plain, rotated] : cases) {
        EXPECT_EQ(s.Scramble(plain), rotated);
        EXPECT_EQ(s.Unscramble(rotated), plain);
    }
}

TEST(Scrambler, EmptyTextStaysEmpty)
{
    EXPECT_EQ(HighScoreScrambler().Scramble(""), "");
    EXPECT_EQ(HighScoreScrambler().Unscramble(""), "");
}

TEST(Scrambler, OnlyAlphabetBytesChange)
{
    const std::string alphabet = DefaultScramblerAlphabet;
    std::string text;
    // An int again, since a uint8_t would wrap to 0 after 255. Byte 0 is left to the second text
    // below, so that each text stays within 255 bytes.
    for (int b = 1; b <= 255; ++b)
        text += char(b);
    for (int32_t key : {1, HighScoreKey, 40000}) {
        const TEntryScrambler s = InitScrambler("", key);
        // The zero byte is built with a count because a string literal starting with it would be
        // taken as empty. It must pass through like any other byte outside the alphabet and not
        // end the text.
        for (const std::string& t : {text, std::string(1, '\0') + " ,.-\xe4\xdf" + "Zz9"}) {
            const std::string out = s.Scramble(t);
            ASSERT_EQ(out.size(), t.size());
            int changed = 0;
            for (size_t i = 0; i < t.size(); ++i) {
                const bool inAlphabet = alphabet.find(t[i]) != std::string::npos;
                if (inAlphabet)
                    EXPECT_NE(alphabet.find(out[i]), std::string::npos) << i;
                else
                    EXPECT_EQ(out[i], t[i]) << i;
                // Changed bytes are counted, not demanded one by one: a step may have the amount 0
                // and leave its byte as it was. The final check only rules out a Scramble that
                // does nothing.
                changed += out[i] != t[i];
            }
            EXPECT_GT(changed, 0);
        }
    }
}

// The amount at a position depends on the key and the position, not on the text. The edit also
// turns commas and spaces into letters; if bytes outside the alphabet skipped their step,
// everything behind such an edit would move.
TEST(Scrambler, ChangingOneCharacterChangesOnlyThatPosition)
{
    const TEntryScrambler& s = HighScoreScrambler();
    const std::string text = "4711,Mr. Tazmo und die anderen 12 G\xe4ste";
    const std::string base = s.Scramble(text);
    for (size_t p = 0; p < text.size(); ++p) {
        std::string edited = text;
        // Q and R are both in the default alphabet, and the choice makes sure the edit differs
        // from the character it replaces.
        edited[p] = text[p] == 'Q' ? 'R' : 'Q';
        const std::string out = s.Scramble(edited);
        for (size_t i = 0; i < text.size(); ++i) {
            if (i == p)
                EXPECT_NE(out[i], base[i]) << p;
            else
                EXPECT_EQ(out[i], base[i]) << p << " " << i;
        }
    }
}

TEST(Scrambler, RoundTripsRandomTexts)
{
    // A new seed on each run, printed and traced so that a failing run can be repeated by putting
    // its number here.
    const unsigned seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    // The mix covers the kinds of key: the smallest, one that is kept as a negative number, and
    // the limit. The last has an alphabet of four bytes, among them a space and a byte above 0x7f.
    const TEntryScrambler scramblers[] = {
        HighScoreScrambler(), InitScrambler("", 1), InitScrambler("", 40000),
        InitScrambler("", KeyLimit), InitScrambler("ab\xe4 ", 99),
    };
    for (int i = 0; i < 2000; ++i) {
        std::string text(1 + gen() % 255, '\0');
        for (char& c : text)
            c = char(gen());
        const TEntryScrambler& s = scramblers[i % std::size(scramblers)];
        // Both orders are tried, on texts holding any byte value including 0. The second asks that
        // text which never came from Scramble survives too, so each step must map the alphabet
        // onto itself one to one.
        ASSERT_EQ(s.Unscramble(s.Scramble(text)), text) << i;
        ASSERT_EQ(s.Scramble(s.Unscramble(text)), text) << i;
    }
}

} // namespace
