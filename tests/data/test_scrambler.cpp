// The entry scrambler: its 6-byte store, key rules, rotation and known answers.
#include "data/Scrambler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <stdexcept>

namespace {

using Bytes = std::array<uint8_t, 6>;

long double pow2(int e)
{
    return std::ldexp(1.0L, e);
}

long double stored(long double v)
{
    return SixByteReal::FromExtended(v).ToExtended();
}

TEST(SixByteReal, Layout)
{
    EXPECT_EQ(SixByteReal::FromExtended(0.0L).Bytes, (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(1.0L).Bytes, (Bytes{129, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(-1.5L).Bytes, (Bytes{129, 0, 0, 0, 0, 0xC0}));
    EXPECT_EQ(SixByteReal::FromExtended(0.5L).Bytes, (Bytes{128, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(1.0L + pow2(-39)).Bytes, (Bytes{129, 1, 0, 0, 0, 0}));
    EXPECT_EQ(SixByteReal::FromExtended(-(2.0L - pow2(-39))).Bytes,
              (Bytes{129, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(SixByteReal::FromExtended(pow2(-128)).Bytes, (Bytes{1, 0, 0, 0, 0, 0}));
}

TEST(SixByteReal, RoundsToFortyBitsWithTiesAwayFromZero)
{
    struct Case {
        long double in;
        long double out;
    };
    const long double half = pow2(-40); // half a unit in the last kept place of 1.x
    const Case cases[] = {
        {1.0L + half, 1.0L + 2 * half},                        // tie: up, where nearest-even stays
        {-(1.0L + half), -(1.0L + 2 * half)},                  // tie: away from zero when negative
        {1.0L + 3 * half, 1.0L + 4 * half},                    // tie on an odd place: up as well
        {1.0L + half - pow2(-63), 1.0L},                       // just below the tie: down
        {1.0L + half + pow2(-63), 1.0L + 2 * half},            // just above: up
        {2.0L - half, 2.0L},                                   // all ones: carry into the exponent
        {1000.0L + pow2(-31) + pow2(-32), 1000.0L + pow2(-30)}, // tie at a larger exponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.in));
        EXPECT_EQ(stored(c.in), c.out);
    }
    EXPECT_EQ(SixByteReal::FromExtended(2.0L - half).Bytes, (Bytes{130, 0, 0, 0, 0, 0}));
}

TEST(SixByteReal, UnderflowAndOverflow)
{
    EXPECT_EQ(stored(pow2(-129)), 0.0L);
    EXPECT_EQ(stored(pow2(-128) * (1.0L - pow2(-20))), 0.0L);
    EXPECT_EQ(stored(-pow2(-140)), 0.0L);
    // Rounds up onto the smallest normal value, so it is kept.
    EXPECT_EQ(stored(pow2(-128) * (1.0L - pow2(-42))), pow2(-128));
    const long double largest = (2.0L - pow2(-39)) * pow2(126);
    EXPECT_EQ(stored(largest), largest);
    EXPECT_THROW(SixByteReal::FromExtended(pow2(127)), std::overflow_error);
    EXPECT_EQ(stored(largest + pow2(85)), largest); // below the tie
    EXPECT_THROW(SixByteReal::FromExtended(largest + pow2(86)), std::overflow_error); // tie: up
    EXPECT_THROW(SixByteReal::FromExtended(INFINITY), std::overflow_error);
    EXPECT_THROW(SixByteReal::FromExtended(NAN), std::overflow_error);
}

TEST(SixByteReal, ReadingBackIsExact)
{
    std::mt19937_64 gen(7);
    for (int i = 0; i < 1000; ++i) {
        const uint64_t significand = (gen() >> 24) | (uint64_t(1) << 39);
        const int exponent = int(gen() % 250) - 128 - 39;
        const long double v = std::ldexp((long double)significand, exponent);
        ASSERT_EQ(stored(v), v) << i;
        ASSERT_EQ(stored(-v), -v) << i;
    }
}

struct InitCase {
    const char* alphabet;
    int32_t key;
    std::string expectedAlphabet;
    int16_t expectedKey;
};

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
    EXPECT_EQ(InitScrambler(std::string(300, 'q'), 1).Alphabet, std::string(255, 'q'));
    EXPECT_EQ(HighScoreScrambler().Key, HighScoreKey);
    EXPECT_EQ(HighScoreScrambler().Alphabet, dflt);
}

TEST(InitScrambler, NegativeKeyScramblesLikePositive)
{
    const std::string text = "1234,Karl-Heinz M\xfcller";
    EXPECT_EQ(InitScrambler("", -9876).Scramble(text), InitScrambler("", 9876).Scramble(text));
    EXPECT_NE(InitScrambler("", 9876).Scramble(text), InitScrambler("", 9877).Scramble(text));
}

struct KnownAnswer {
    int32_t key;
    std::string text;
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

TEST(Scrambler, KnownAnswers)
{
    for (const KnownAnswer& c : knownAnswers) {
        SCOPED_TRACE(std::to_string(c.key) + " " + c.text);
        const TEntryScrambler s = InitScrambler("", c.key);
        EXPECT_EQ(s.Scramble(c.text), c.scrambled);
        EXPECT_EQ(s.Unscramble(c.scrambled), c.text);
    }
}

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

TEST(Scrambler, RotationWrapsAroundTheAlphabet)
{
    // The first shift for key 16 is 3 (kat.py).
    const TEntryScrambler s = InitScrambler("", 16);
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
    for (int b = 1; b <= 255; ++b)
        text += char(b);
    for (int32_t key : {1, HighScoreKey, 40000}) {
        const TEntryScrambler s = InitScrambler("", key);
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
                changed += out[i] != t[i];
            }
            EXPECT_GT(changed, 0);
        }
    }
}

TEST(Scrambler, ChangingOneCharacterChangesOnlyThatPosition)
{
    const TEntryScrambler& s = HighScoreScrambler();
    const std::string text = "4711,Mr. Tazmo und die anderen 12 G\xe4ste";
    const std::string base = s.Scramble(text);
    for (size_t p = 0; p < text.size(); ++p) {
        std::string edited = text;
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
    const unsigned seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    const TEntryScrambler scramblers[] = {
        HighScoreScrambler(), InitScrambler("", 1), InitScrambler("", 40000),
        InitScrambler("", KeyLimit), InitScrambler("ab\xe4 ", 99),
    };
    for (int i = 0; i < 2000; ++i) {
        std::string text(1 + gen() % 255, '\0');
        for (char& c : text)
            c = char(gen());
        const TEntryScrambler& s = scramblers[i % std::size(scramblers)];
        ASSERT_EQ(s.Unscramble(s.Scramble(text)), text) << i;
        ASSERT_EQ(s.Scramble(s.Unscramble(text)), text) << i;
    }
}

} // namespace
