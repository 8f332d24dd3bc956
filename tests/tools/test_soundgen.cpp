// Checks the sound cues: format, length, silent ends, and that the synthesiser reproduces
// the committed files.
#include "GeneratedFiles.h"
#include "core/GameView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Decodes each cue's WAV file into samples and checks its format, length, loudness and quiet ends,
// then runs the generator and compares its output with the committed files. Cues are numbered from
// 1 to SoundCueCount, and that number gives both the file name and the length limit. Wav accepts
// just one layout, a 44-byte header followed by the samples up to the end of the file.
const std::string SoundDir = std::string(MORBIX_SOURCE_DIR) + "/assets/sounds/";

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    explicit Wav(const std::string& path)
    {
        const std::vector<uint8_t> b = readBytes(path);
        if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF"
            || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
            return;
        // The RIFF size leaves out the first 8 bytes, the mark and the size field itself.
        if (le(b, 4, 4) != b.size() - 8)
            return;
        format = int(le(b, 20, 2));
        channels = int(le(b, 22, 2));
        rate = int(le(b, 24, 4));
        bits = int(le(b, 34, 2));
        // The data must start right after the format fields and fill the rest of the file, so a
        // further chunk before or after it is refused.
        if (std::string(b.begin() + 36, b.begin() + 40) != "data" || le(b, 40, 4) + 44 != b.size())
            return;
        // The cast brings back the sign: the bytes FF FF read as 65535 and become -1.
        for (size_t i = 44; i + 1 < b.size(); i += 2)
            samples.push_back(int16_t(le(b, i, 2)));
    }
    // Dividing the sample count by the rate gives seconds only for one channel, which the test
    // asserts first. 22050 samples at 22050 Hz make 1 second.
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

TEST(SoundFiles, ArePcmMonoWithinTheirLengthsAndStartAndEndSilent)
{
    // Upper bounds per cue: short cues for moves and the palette, longer phrases for the end.
    const double longest[SoundCueCount] = {0.4, 0.4, 0.4, 1.55, 1.55, 0.4, 0.5};
    std::set<std::vector<int16_t>> distinct;
    for (int n = 1; n <= SoundCueCount; ++n) {
        SCOPED_TRACE(n);
        const Wav w(SoundDir + "w" + std::to_string(n) + ".wav");
        ASSERT_EQ(w.format, 1);
        ASSERT_EQ(w.channels, 1);
        ASSERT_EQ(w.rate, 22050);
        ASSERT_EQ(w.bits, 16);
        EXPECT_GT(w.seconds(), 0.05);
        EXPECT_LE(w.seconds(), longest[n - 1]);
        // No click at either end.
        EXPECT_LT(std::abs(w.samples.front()), 64);
        EXPECT_LT(std::abs(w.samples.back()), 64);
        int peak = 0;
        // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000);  // audible, not a silent placeholder
        distinct.insert(w.samples);
    }
    // Equal sample lists collapse into one entry, so two cues that sound the same make the set too
    // small.
    EXPECT_EQ(distinct.size(), size_t(SoundCueCount));
    // The lost and solved phrases are the long ones.
    EXPECT_GT(Wav(SoundDir + "w4.wav").seconds(), 0.9);
    EXPECT_GT(Wav(SoundDir + "w5.wav").seconds(), 0.9);
}

TEST(SoundGenerator, ReproducesTheCommittedSoundsByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::set<std::string> written = runGenerator(MORBIX_SOUNDGEN_EXE, dir);
    // The loop below looks up files by name and would pass over an extra one; the count catches
    // it.
    EXPECT_EQ(written.size(), size_t(SoundCueCount)) << "one file a cue";
    for (int n = 1; n <= SoundCueCount; ++n) {
        const std::string name = "w" + std::to_string(n) + ".wav";
        EXPECT_EQ(readBytes(dir.path().toStdString() + "/" + name), readBytes(SoundDir + name)) << name;
    }
}

} // namespace
