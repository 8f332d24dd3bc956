// The WAV reader and the sound thread, against a sound server that logs what reaches it.
#include "platform/SoundService.h"
#include "platform/SoundWav.h"
#include "platform/LoggedAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as WAV files hold their numbers; bits above the sixteenth are
// dropped, so 0x1234 becomes 34 12.
void put16(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
// The low half goes first, so that 22050 (0x5622) becomes 22 56 00 00.
void put32(Bytes& b, uint32_t v) { put16(b, v & 0xffff); put16(b, v >> 16); }
// Copies exactly four characters, so a shorter tag needs its blank, as "fmt " has.
void putTag(Bytes& b, const char* t) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i])); }

struct Chunk {
    const char* tag;
    Bytes body;
    uint32_t declared = 0; // size written in the header; 0: the body's size
};

Bytes riff(const std::vector<Chunk>& chunks, const char* form = "WAVE")
{
    Bytes b;
    putTag(b, "RIFF");
    // The RIFF size stays 0 in every file built here, so the files that must decode do so only
    // while the reader does not rely on it.
    put32(b, 0);
    putTag(b, form);
    for (const Chunk& c : chunks) {
        putTag(b, c.tag);
        // Because 0 stands for the body's size, a filled chunk that declares itself empty can't be
        // built this way.
        put32(b, c.declared ? c.declared : uint32_t(c.body.size()));
        b.insert(b.end(), c.body.begin(), c.body.end());
        // Chunks start at even offsets. The pad byte is not counted in the size: a body of 3 bytes
        // declares 3 and takes 4.
        if (c.body.size() % 2)
            b.push_back(0);
    }
    return b;
}

Chunk fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes b;
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    // Bytes a second, then bytes a frame: 48000 Hz, 2 channels and 16 bits give 192000 and 4.
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    return {"fmt ", b};
}

Chunk data16(std::vector<int16_t> samples, uint32_t declared = 0)
{
    Bytes b;
    // The cast keeps the two's complement bits: -2 is 0xfffe and is stored as fe ff.
    for (int16_t s : samples)
        put16(b, uint16_t(s));
    return {"data", b, declared};
}

TEST(WavReader, DecodesPcmToSixteenBits)
{
    // Eight-bit samples are unsigned and become (b - 128) * 256, so 0 gives -32768 and 255 gives
    // 32512. In the last case 400 bytes are declared but 10 are there; a stereo frame takes 4, so
    // two frames stay and the fifth sample is dropped.
    struct Case {
        const char* name;
        Bytes file;
        uint32_t rate;
        uint16_t channels;
        std::vector<int16_t> samples;
    } cases[] = {
        {"16-bit mono", riff({fmt(1, 1, 22050, 16), data16({0, 1000, -32768, 32767})}), 22050, 1,
         {0, 1000, -32768, 32767}},
        {"8-bit stereo, centred on 128", riff({fmt(1, 2, 8000, 8), {"data", {128, 0, 255, 129}}}), 8000, 2,
         {0, -32768, 32512, 256}},
        {"odd chunk padded, unknown ones skipped",
         riff({{"LIST", {1, 2, 3}}, fmt(1, 1, 44100, 16), {"fact", {0, 0, 0, 0}}, data16({7, -7})}), 44100, 1,
         {7, -7}},
        {"data running past the end keeps the whole frames",
         riff({fmt(1, 2, 48000, 16), data16({1, 2, 3, 4, 5}, 400)}), 48000, 2, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TPcmSound> pcm = decodeWav(c.file);
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->rate, c.rate);
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->samples, c.samples);
    }
}

TEST(WavReader, RefusesWhatItCannotPlay)
{
    // Four bytes hold the format and the channel count, but end before the rate and the bits.
    Bytes shortFmt = riff({{"fmt ", {1, 0, 1, 0}}, data16({1})});
    // Most rows spoil one thing in a file that would otherwise play. The last one declares 2^31 -
    // 1 bytes with two present, so stepping over the chunk must not lead outside the buffer.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", Bytes(64, 'x')},
        {"RIFF but not WAVE", riff({fmt(1, 1, 22050, 16), data16({1})}, "AVI ")},
        {"no data chunk", riff({fmt(1, 1, 22050, 16)})},
        {"data before fmt", riff({data16({1}), fmt(1, 1, 22050, 16)})},
        {"fmt too short", shortFmt},
        {"ADPCM", riff({fmt(2, 1, 22050, 4), data16({1})})},
        {"float", riff({fmt(3, 1, 22050, 32), data16({1, 2})})},
        {"24 bits", riff({fmt(1, 1, 22050, 24), data16({1, 2, 3})})},
        {"no channels", riff({fmt(1, 0, 22050, 16), data16({1})})},
        {"rate 0", riff({fmt(1, 1, 0, 16), data16({1})})},
        {"chunk size past the end before the data", riff({{"LIST", {1, 2}, 0x7fffffff}})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodeWav(c.file)) << c.name;
}

TEST(WavReader, ReadsTheGameCuesAndNothingForMissingFiles)
{
    const std::string dir = std::string(MORBIX_SOURCE_DIR) + "/assets/sounds/";
    const auto w1 = readWavFile(dir + "w1.wav");
    ASSERT_TRUE(w1);
    EXPECT_EQ(w1->rate, 22050u);
    EXPECT_EQ(w1->channels, 1);
    // The header takes 12 bytes for RIFF, 24 for fmt and 8 for the data chunk's tag and size, 44
    // in all; a mono frame is 2 bytes. This holds only while nothing follows the samples.
    EXPECT_EQ(w1->frames(), (std::filesystem::file_size(dir + "w1.wav") - 44) / 2);
    EXPECT_FALSE(readWavFile(dir + "w0.wav"));
    EXPECT_FALSE(readWavFile(dir)); // a folder
}

class SoundThread : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("morbix-sound-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // The ramp gives each sample its own value, so a lost, repeated or swapped piece shows up.
        write("long.wav", riff({fmt(1, 1, 22050, 16), data16(ramp(22050))})); // a second
        write("short.wav", riff({fmt(1, 2, 8000, 16), data16({5, 6, 7, 8})}));
        write("broken.wav", Bytes(100, 'x'));
        write("other.wav", riff({fmt(1, 1, 11025, 16), data16({9, 9})}));
        service = std::make_unique<TThreadedSoundService>(std::make_unique<LoggedAudio>(log));
    }
    void TearDown() override
    {
        // The service goes first, so that it is not left working on files that are being removed.
        service.reset();
        std::filesystem::remove_all(dir);
    }

    static std::vector<int16_t> ramp(size_t n)
    {
        std::vector<int16_t> v(n);
        // Counts in int16_t from 1, so n must not exceed 32767.
        std::iota(v.begin(), v.end(), int16_t(1));
        return v;
    }
    void write(const std::string& name, const Bytes& b)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test hands its path to the service.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    // What sounded ends so; the test cues hold no silence of their own.
    bool endsWith(const std::vector<int16_t>& tail)
    {
        // The size is checked first; with fewer samples than the tail, the subtraction would point
        // before the beginning.
        return log.sounded.size() >= tail.size() &&
               std::equal(tail.begin(), tail.end(), log.sounded.end() - tail.size());
    }
    std::vector<std::string> events()
    {
        // Copies under the lock, because the sound thread may still be adding events while a test
        // looks through them.
        std::lock_guard lock(log.mutex);
        return log.events;
    }

    std::filesystem::path dir;
    ServerLog log;
    // Declared after log and so destroyed before it, as the server inside the service was given
    // that log.
    std::unique_ptr<TThreadedSoundService> service;
};

TEST_F(SoundThread, StreamsTheWholeCueInShortPiecesInItsOwnFormat)
{
    service->playAsync(path("long.wav"));
    ASSERT_TRUE(log.waitFor([&] { return log.sounded.size() == 22050; }));
    // Then silence, which a server that plays whole blocks needs to play the cue's last one.
    ASSERT_TRUE(log.waitFor([&] { return log.written.size() >= 22050 + 22050 / 20; }));
    // written also holds the silence, at least 22050 / 20 = 1102 samples or 50 ms, so only its
    // beginning is compared; sounded must match as a whole.
    EXPECT_EQ(std::vector<int16_t>(log.written.begin(), log.written.begin() + 22050), ramp(22050));
    EXPECT_EQ(log.sounded, ramp(22050));
    const auto e = events();
    EXPECT_EQ(e.front(), "open 22050/1");
    EXPECT_GE(log.count("write"), 100u) << "pieces of a few milliseconds, so that a stop is taken at once";

    // Another format needs another stream; the same one keeps it.
    service->playAsync(path("short.wav"));
    // The log adds up over the cues: short.wav brings two stereo frames, 4 samples each time it
    // plays.
    ASSERT_TRUE(log.waitFor([&] { return log.sounded.size() == 22050 + 4; }));
    service->playAsync(path("short.wav"));
    ASSERT_TRUE(log.waitFor([&] { return log.sounded.size() == 22050 + 8; }));
    EXPECT_EQ(log.count("open 8000/2"), 1u);
    EXPECT_TRUE(endsWith({5, 6, 7, 8}));
}

// The stream is declared little-endian: the server gets each sample low byte first on every
// machine, which for a game cue is its file's data chunk as it stands.
TEST_F(SoundThread, HandsTheServerEachSampleLowByteFirst)
{
    // The two bytes of each sample differ, so a swapped order can't pass.
    write("order.wav", riff({fmt(1, 1, 22050, 16), data16({0x1234, -2, 0x7f00, -32768})}));
    service->playAsync(path("order.wav"));
    ASSERT_TRUE(log.waitFor([&] { return log.bytes.size() >= 8; }));
    EXPECT_EQ(Bytes(log.bytes.begin(), log.bytes.begin() + 8),
              (Bytes{0x34, 0x12, 0xfe, 0xff, 0x00, 0x7f, 0x00, 0x80}));
}

TEST_F(SoundThread, HandsTheServerAGameCueAsItsFileHoldsIt)
{
    const std::string cue = std::string(MORBIX_SOURCE_DIR) + "/assets/sounds/w2.wav";
    std::ifstream in(cue, std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    // A file that can't be opened reads as empty, and stepping 44 bytes into it would be invalid.
    ASSERT_GT(file.size(), 44u);
    const Bytes data(file.begin() + 44, file.end()); // the generator's files: one 44-byte header
    service->playAsync(cue);
    ASSERT_TRUE(log.waitFor([&] { return log.bytes.size() >= data.size(); }));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), log.bytes.begin()));
}

TEST_F(SoundThread, ANewCueCutsTheOnePlaying)
{
    // Held before the cue starts, so that the long cue can't run on before the stop and the new
    // cue have been given.
    log.hold(true);
    service->playAsync(path("long.wav"));
    // The long cue must have reached the server; stopped any earlier, it would leave nothing to
    // flush.
    ASSERT_TRUE(log.waitFor([&] { return !log.events.empty(); }));
    service->stopAll();
    service->playAsync(path("short.wav"));
    log.hold(false);
    ASSERT_TRUE(log.waitFor([&] { return endsWith({5, 6, 7, 8}); }));
    EXPECT_LT(log.sounded.size(), 22050u / 10) << "the long cue went on after the stop";
    const auto e = events();
    const auto flush = std::find(e.begin(), e.end(), "flush");
    ASSERT_NE(flush, e.end());
    // The search starts at the flush, so finding the open at flush + 1 means that nothing came
    // between them.
    EXPECT_EQ(std::find(flush, e.end(), "open 8000/2"), flush + 1) << "the cut cue's buffer is dropped first";
}

TEST_F(SoundThread, CuesStoppedWhileTheServerWasBusyAreNeverStarted)
{
    log.hold(true);
    service->playAsync(path("long.wav"));
    ASSERT_TRUE(log.waitFor([&] { return !log.events.empty(); }));
    // Each round stops the cue before it while the server is still held, so only the last,
    // other.wav, may sound.
    for (const char* name : {"short.wav", "long.wav", "other.wav"}) {
        service->stopAll();
        service->playAsync(path(name));
    }
    log.hold(false);
    ASSERT_TRUE(log.waitFor([&] { return endsWith({9, 9}); }));
    const auto e = events();
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 4),
              (std::vector<std::string>{"open 22050/1", "write", "flush", "open 11025/1"}));
    // Three stops but one flush: only the first long cue had reached the server and left something
    // to drop.
    EXPECT_EQ(std::count(e.begin(), e.end(), "flush"), 1);
}

TEST_F(SoundThread, MissingAndBrokenFilesAreSilentAndTheNextCuePlays)
{
    service->playAsync(path("none.wav"));
    service->playAsync(path("broken.wav"));
    service->playAsync(path("short.wav"));
    ASSERT_TRUE(log.waitFor([&] { return log.sounded.size() == 4; }));
    const auto e = events();
    EXPECT_EQ(std::count(e.begin(), e.end(), "open 8000/2"), 1);
    // The first event belongs to short.wav, so the unreadable files did not even open a stream.
    EXPECT_EQ(e.front(), "open 8000/2");
}

TEST_F(SoundThread, ALostServerIsFoundAgainAtALaterCue)
{
    {
        std::lock_guard lock(log.mutex);
        log.available = false;
    }
    service->playAsync(path("short.wav")); // no server: silent
    // Waits until the failed attempt is logged; were the server made available earlier, this cue
    // might find it.
    ASSERT_TRUE(log.waitFor([&] { return log.events.size() == 1; }));
    {
        std::lock_guard lock(log.mutex);
        log.available = true;
        // One write succeeds and the next finds the connection gone, which gives "write", "lost"
        // below.
        log.writesUntilLoss = 1;
    }
    service->playAsync(path("long.wav"));
    // The next cue must wait for the loss, or it could replace the long cue before the connection
    // breaks.
    ASSERT_TRUE(log.waitFor([&] { return !log.events.empty() && log.events.back() == "lost"; }));
    // The cue that was sounding ends; the next one connects again and plays in full.
    service->playAsync(path("short.wav"));
    ASSERT_TRUE(log.waitFor([&] { return endsWith({5, 6, 7, 8}); }));
    const auto e = events();
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 4),
              (std::vector<std::string>{"no server 8000/2", "open 22050/1", "write", "lost"}));
    // The open right after "lost" shows that the service connected anew for this cue.
    EXPECT_EQ(e[4], "open 8000/2");
}

} // namespace
