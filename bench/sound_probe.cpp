// Listens to the sound server's monitor to time and check the cues:
//   sound_probe record OUT          records the default source (the sink's monitor) to OUT as
//                                   raw 16-bit mono at 22050 Hz until SIGTERM, and writes to
//                                   OUT.t0 the wall-clock time (ns) at which its first sample
//                                   was played at the sink
//   sound_probe track REC CUE...    finds the cues (WAV files) in a recording, in order:
//                                   "<cue number> <onset frame> <frames played> <frames>
//                                   <frames missing at its start> <frames of stalls within it>",
//                                   "? <frame>" for a sound that is none of them
//   sound_probe latency DIR [N]     plays N cues (default 50) from the cue files in DIR
//                                   through the game's sound thread, half of them followed by
//                                   an animation-long busy wait, records the monitor, and
//                                   reports the onset latency: request to first sample at the sink
//   sound_probe latency DIR N sdl   the same through SDL2's audio queue (built when SDL2 is
//                                   there), the same thread and buffer, for a comparison
#include "core/GameView.h"
#include "platform/SoundService.h"
#include "platform/SoundWav.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#ifdef MORBIX_PROBE_SDL
#include <SDL.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t Rate = 22050;

int64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Reads the monitor in 5 ms pieces. After each read the sample just past the piece was
// played at the sink "latency" ago (the monitor's own delay, as the server reports it), so
// every read gives an estimate of when sample 0 was played; the median of them is the time base.
class Recorder {
public:
    // The server hands the recording over in fragments of this length; a short one makes the
    // null sink render in short blocks too, which hides the latency of the stream under test.
    explicit Recorder(uint32_t fragmentMs) : m_fragmentMs(fragmentMs) {}
    bool start()
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, 1};
        pa_buffer_attr buffer{};
        buffer.maxlength = uint32_t(-1);
        buffer.fragsize = Rate * m_fragmentMs / 1000 * 2;
        int error = 0;
        m_stream = pa_simple_new(nullptr, "sound_probe", PA_STREAM_RECORD, nullptr, "monitor", &format, nullptr,
                                 &buffer, &error);
        if (!m_stream) {
            std::fprintf(stderr, "sound_probe: no recording: %s\n", pa_strerror(error));
            return false;
        }
        m_thread = std::thread([this] { run(); });
        return true;
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_stream)
            pa_simple_free(m_stream);
        m_stream = nullptr;
    }
    const std::vector<int16_t>& samples() const { return m_samples; }
    int64_t firstSampleNs() const
    {
        std::vector<int64_t> e = m_estimates;
        if (e.empty())
            return 0;
        std::nth_element(e.begin(), e.begin() + e.size() / 2, e.end());
        return e[e.size() / 2];
    }

private:
    void run()
    {
        int16_t piece[Rate / 200];
        int error = 0;
        while (!m_stop) {
            const int64_t asked = nowNs();
            if (pa_simple_read(m_stream, piece, sizeof piece, &error) < 0)
                break;
            const int64_t now = nowNs();
            // Only a read that waited for its data has just received it from the server; the
            // others were already waiting in the client.
            const bool fresh = now - asked > 1000000;
            const pa_usec_t latency = pa_simple_get_latency(m_stream, &error);
            m_samples.insert(m_samples.end(), piece, piece + std::size(piece));
            if (fresh)
                m_estimates.push_back(now - int64_t(latency) * 1000 - int64_t(m_samples.size()) * 1000000000 / Rate);
        }
    }

    uint32_t m_fragmentMs;
    pa_simple* m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::vector<int16_t> m_samples;
    std::vector<int64_t> m_estimates;
};

struct Found {
    int cue;        // 1-based index into the cue list, 0: none of them
    size_t onset;   // frame of the recording where the cue's first frame lies
    size_t played;  // frames of the cue up to where the recording leaves it
    size_t length;  // frames of the whole cue
    size_t missed;  // frames of its start that never sounded
    size_t stalled; // frames of silence within it, where the stream ran dry and then went on
    size_t end;     // frame of the recording just past it
};

// A cue is found where the recording repeats its samples: the sink plays it unmixed and at its
// own format, so the samples come back as they were sent, within a small tolerance. A cue whose
// first milliseconds went missing is still found, and says how much is missing. Where the
// stream ran dry (a busy machine), the sink played silence and then the rest of the cue: the
// cue is followed across such a stall, which is counted. Another sound, or the cue's own
// samples from elsewhere, ends it.
std::vector<Found> track(const std::vector<int16_t>& rec, const std::vector<TPcmSound>& cues)
{
    constexpr int Quiet = 64;
    constexpr size_t Probe = 8;             // samples that must agree to place a cue
    constexpr size_t MaxMissed = Rate / 50; // 20 ms
    constexpr size_t MaxStall = Rate / 2;   // 500 ms
    const auto loud = [](int16_t s) { return std::abs(int(s)) > Quiet; };
    const auto agree = [](int16_t a, int16_t b) { return std::abs(int(a) - int(b)) <= Quiet; };
    std::vector<Found> found;
    size_t pos = 0;
    for (;;) {
        while (pos < rec.size() && !loud(rec[pos]))
            ++pos;
        if (pos + Probe >= rec.size())
            return found;
        Found best{0, pos, 0, 0, 0, 0, pos};
        size_t bestRun = 0;
        for (size_t k = 0; k < cues.size(); ++k) {
            const std::vector<int16_t>& c = cues[k].samples;
            const size_t lead = size_t(std::find_if(c.begin(), c.end(), loud) - c.begin());
            for (size_t j = lead; j < std::min(c.size(), lead + MaxMissed) && j <= pos; ++j) {
                const size_t onset = pos - j;
                size_t i = j, r = pos, stalled = 0;
                for (;;) {
                    while (i < c.size() && r < rec.size() && agree(rec[r], c[i]))
                        ++i, ++r;
                    // A stall: silence where the cue is loud, then the cue from that frame on.
                    if (i == j || i >= c.size() || r >= rec.size() || loud(rec[r]))
                        break;
                    size_t q = r;
                    while (q < rec.size() && q - r < MaxStall && !loud(rec[q]))
                        ++q;
                    size_t t = 0;
                    while (t < 2 * Probe && i + t < c.size() && q + t < rec.size() && agree(rec[q + t], c[i + t]))
                        ++t;
                    if (q - r >= MaxStall || t < std::min(2 * Probe, c.size() - i))
                        break;
                    stalled += q - r;
                    r = q;
                }
                // At least 5 ms in a row, and the longest run wins.
                if (i - j > bestRun && i - j >= Rate / 200) {
                    best = {int(k + 1), onset, i, c.size(), j - lead, stalled, r};
                    bestRun = i - j;
                }
            }
        }
        found.push_back(best);
        if (best.cue) {
            pos = best.end;
            continue;
        }
        // Past this unknown sound, to the next quiet stretch.
        while (pos + 1 < rec.size() && (loud(rec[pos]) || loud(rec[pos + 1])))
            ++pos;
        ++pos;
    }
}

std::vector<TPcmSound> readCues(const std::vector<std::string>& paths)
{
    std::vector<TPcmSound> cues;
    for (const std::string& p : paths) {
        std::optional<TPcmSound> pcm = readWavFile(p);
        if (!pcm || pcm->rate != Rate || pcm->channels != 1) {
            std::fprintf(stderr, "sound_probe: %s is no mono %u Hz WAV file\n", p.c_str(), Rate);
            std::exit(2);
        }
        cues.push_back(std::move(*pcm));
    }
    return cues;
}

std::atomic<bool> g_stop = false;

int record(const char* out)
{
    std::signal(SIGTERM, [](int) { g_stop = true; });
    std::signal(SIGINT, [](int) { g_stop = true; });
    // Short fragments for a time base within a few milliseconds.
    Recorder rec(5);
    if (!rec.start())
        return 1;
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rec.stop();
    FILE* f = std::fopen(out, "wb");
    FILE* t = std::fopen((std::string(out) + ".t0").c_str(), "w");
    if (!f || !t)
        return 1;
    std::fwrite(rec.samples().data(), 2, rec.samples().size(), f);
    std::fprintf(t, "%lld\n", static_cast<long long>(rec.firstSampleNs()));
    return std::fclose(f) | std::fclose(t);
}

int trackFile(const char* recPath, const std::vector<std::string>& cuePaths)
{
    FILE* f = std::fopen(recPath, "rb");
    if (!f)
        return 1;
    std::vector<int16_t> rec;
    int16_t block[4096];
    size_t got;
    while ((got = std::fread(block, 2, std::size(block), f)) > 0)
        rec.insert(rec.end(), block, block + got);
    std::fclose(f);
    for (const Found& x : track(rec, readCues(cuePaths))) {
        if (x.cue)
            std::printf("%d %zu %zu %zu %zu %zu\n", x.cue, x.onset, x.played, x.length, x.missed, x.stalled);
        else
            std::printf("? %zu\n", x.onset);
    }
    return 0;
}

#ifdef MORBIX_PROBE_SDL
// SDL2's audio queue as the stream the sound thread feeds, with the game stream's 40 ms.
class TSdlStream final : public TAudioStream {
public:
    TSdlStream(SDL_AudioDeviceID device, uint32_t rate, uint16_t channels)
        : m_device(device), m_limit(rate * channels * 2 * 40 / 1000)
    {
    }
    ~TSdlStream() override { SDL_CloseAudioDevice(m_device); }
    bool write(const uint8_t* bytes, size_t size) override
    {
        while (SDL_GetQueuedAudioSize(m_device) > m_limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return SDL_QueueAudio(m_device, bytes, uint32_t(size)) == 0;
    }
    bool flush() override
    {
        SDL_ClearQueuedAudio(m_device);
        return true;
    }

private:
    SDL_AudioDeviceID m_device;
    uint32_t m_limit;
};

class TSdlAudio final : public TAudioSystem {
public:
    std::unique_ptr<TAudioStream> open(uint32_t rate, uint16_t channels) override
    {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        SDL_AudioSpec want{};
        want.freq = int(rate);
        want.format = AUDIO_S16LSB; // the byte order the sound thread writes
        want.channels = uint8_t(channels);
        want.samples = 256;
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0)
            return nullptr;
        SDL_PauseAudioDevice(device, 0);
        return std::make_unique<TSdlStream>(device, rate, channels);
    }
};
#endif

std::unique_ptr<TAudioSystem> audioFor(const std::string& engine)
{
#ifdef MORBIX_PROBE_SDL
    if (engine == "sdl")
        return std::make_unique<TSdlAudio>();
#endif
    return engine == "pulse" ? makePulseAudio() : nullptr;
}

int latency(const std::string& dir, int count, const std::string& engine)
{
    std::unique_ptr<TAudioSystem> audio = audioFor(engine);
    if (!audio) {
        std::fprintf(stderr, "sound_probe: no engine %s in this build\n", engine.c_str());
        return 2;
    }
    std::vector<std::string> paths;
    for (int n = 1; n <= SoundCueCount; ++n)
        paths.push_back(dir + "/w" + std::to_string(n) + ".wav");
    const std::vector<TPcmSound> cues = readCues(paths);

    // Fragments longer than the stream's buffer, so that the sink runs at the latency the
    // stream asks for.
    Recorder rec(50);
    if (!rec.start())
        return 1;
    TThreadedSoundService sound(std::move(audio));
    for (const std::string& p : paths)
        sound.preload(p);
    sound.warmUp();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The cues in a fixed pseudo-random order and spacing; every other one is followed by a
    // busy wait as long as a placing's animation, which holds the requesting thread.
    std::mt19937 random(12);
    std::vector<int> order;
    std::vector<int64_t> requested;
    for (int i = 0; i < count; ++i) {
        const int cue = int(random() % SoundCueCount);
        order.push_back(cue + 1);
        requested.push_back(nowNs());
        sound.stopAll();
        sound.playAsync(paths[size_t(cue)]);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(i % 2 ? 500 : 150 + random() % 300);
        if (i % 2)
            while (std::chrono::steady_clock::now() < until) {
            }
        else
            std::this_thread::sleep_until(until);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    rec.stop();

    const std::vector<Found> found = track(rec.samples(), cues);
    std::vector<double> ms;
    bool inOrder = found.size() == order.size();
    size_t missed = 0, stalled = 0;
    for (size_t i = 0; inOrder && i < found.size(); ++i) {
        inOrder = found[i].cue == order[i];
        missed = std::max(missed, found[i].missed);
        stalled += found[i].stalled;
        const int64_t played = rec.firstSampleNs() + int64_t(found[i].onset) * 1000000000 / Rate;
        ms.push_back(double(played - requested[i]) / 1e6);
    }
    if (!inOrder) {
        for (const Found& x : found)
            std::fprintf(stderr, "found %d at %zu: %zu of %zu\n", x.cue, x.onset, x.played, x.length);
        std::fprintf(stderr, "sound_probe: %zu cues found for %d played, or not in their order\n", found.size(),
                     count);
        return 1;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> animated;
    for (size_t i = 1; i < ms.size(); i += 2)
        animated.push_back(ms[i]);
    std::sort(animated.begin(), animated.end());
    std::printf("cue onset latency over %d cues: median %.1f ms, max %.1f ms, min %.1f ms;"
                " followed by an animation: median %.1f ms, max %.1f ms; at most %.1f ms of a cue's start missing;"
                " %.1f ms of stalls within cues\n",
                count, sorted[sorted.size() / 2], sorted.back(), sorted.front(), animated[animated.size() / 2],
                animated.back(), double(missed) * 1000 / Rate, double(stalled) * 1000 / Rate);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "record" && argc == 3)
        return record(argv[2]);
    if (mode == "track" && argc >= 4)
        return trackFile(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (mode == "latency" && argc >= 3 && argc <= 5)
        return latency(argv[2], argc >= 4 ? std::atoi(argv[3]) : 50, argc == 5 ? argv[4] : "pulse");
    std::fprintf(stderr, "usage: sound_probe record OUT | track REC CUE... | latency DIR [N [pulse|sdl]]\n");
    return 2;
}
