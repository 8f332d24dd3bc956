// The sound thread: requests queue up from the game thread and are carried out here, in order,
// while the cue that plays is fed to the server in short pieces.
#include "platform/SoundService.h"

#include "platform/SoundWav.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each piece is this long, so that a stop or a new cue is taken within it.
constexpr int PieceMs = 5;
// The silence written after each cue.
constexpr int TrailMs = 60;
// How long a cue written to its end may still be sounding from the server's buffer.
constexpr auto TailTime = std::chrono::milliseconds(250);
// How long closing the program waits for a sound thread busy with the server.
constexpr auto QuitWait = std::chrono::milliseconds(300);

} // namespace

struct TThreadedSoundService::Worker {
    enum class Kind { Preload, WarmUp, Stop, Play };
    struct Request {
        Kind kind;
        std::string path;
    };

    explicit Worker(std::unique_ptr<TAudioSystem> a) : audio(std::move(a)) {}

    void post(Kind kind, std::string path = {})
    {
        {
            std::lock_guard lock(mutex);
            queue.push_back({kind, std::move(path)});
        }
        wake.notify_one();
    }

    void run()
    {
        for (;;) {
            std::deque<Request> batch;
            {
                std::unique_lock lock(mutex);
                if (!playing)
                    wake.wait(lock, [this] { return quit || !queue.empty(); });
                if (quit)
                    break;
                batch.swap(queue);
            }
            // A cue that a later request in the same batch stops is never heard: it is not
            // started, so that a slow server does not hold up the cue that counts.
            const auto last = std::find_if(batch.rbegin(), batch.rend(), [](const Request& r) {
                return r.kind == Kind::Stop || r.kind == Kind::Play;
            });
            const Request* final = last == batch.rend() ? nullptr : &*last;
            for (const Request& r : batch)
                if (r.kind != Kind::Play || &r == final)
                    handle(r);
            if (playing)
                feed();
        }
        stream.reset();
        finished.set_value();
    }

    void handle(const Request& r)
    {
        switch (r.kind) {
        case Kind::Preload:
            cueFor(r.path);
            break;
        case Kind::WarmUp:
            if (!stream) {
                // The stream takes the format of the cues, so that the first one needs no new one.
                const TPcmSound* any = cues.empty() ? nullptr : &cues.begin()->second;
                openStream(any ? any->rate : 44100, any ? any->channels : 1);
            }
            break;
        case Kind::Stop:
            cut();
            break;
        case Kind::Play:
            cut();
            if (const TPcmSound* cue = cueFor(r.path); cue && cue->frames() > 0 &&
                                                       openStream(cue->rate, cue->channels)) {
                playing = cue;
                position = 0;
                reconnected = false;
            }
            break;
        }
    }

    // Decoded once and kept; a missing or broken file is looked at again at its next cue.
    const TPcmSound* cueFor(const std::string& path)
    {
        if (auto it = cues.find(path); it != cues.end())
            return &it->second;
        std::optional<TPcmSound> pcm = readWavFile(path);
        return pcm ? &cues.emplace(path, std::move(*pcm)).first->second : nullptr;
    }

    bool openStream(uint32_t rate, uint16_t channels)
    {
        if (stream && rate == streamRate && channels == streamChannels)
            return true;
        stream.reset();
        stream = audio->open(rate, channels);
        streamRate = rate;
        streamChannels = channels;
        return stream != nullptr;
    }

    // Stops the cue playing and drops what the server still holds of it. Nothing goes to the
    // server when nothing is sounding.
    void cut()
    {
        const bool sounding = playing || Clock::now() < tailEnd;
        playing = nullptr;
        tailEnd = {};
        if (stream && sounding && !stream->flush())
            stream.reset();
    }

    // The cue, then a stretch of silence: a server that plays in whole blocks (PipeWire does)
    // holds back the last part block of a stream that runs dry, and the silence pushes it out.
    void feed()
    {
        const size_t piece = std::max<size_t>(1, playing->rate * PieceMs / 1000);
        const size_t cueFrames = playing->frames();
        const size_t total = cueFrames + playing->rate * TrailMs / 1000;
        const size_t frames = std::min(position < cueFrames ? cueFrames - position : total - position, piece);
        // The samples in the stream's byte order, little-endian, whatever the machine's.
        const size_t count = frames * playing->channels;
        bytes.resize(2 * count);
        if (position >= cueFrames) {
            std::fill(bytes.begin(), bytes.end(), uint8_t(0));
        } else {
            const int16_t* from = playing->samples.data() + position * playing->channels;
            for (size_t i = 0; i < count; ++i) {
                bytes[2 * i] = uint8_t(uint16_t(from[i]));
                bytes[2 * i + 1] = uint8_t(uint16_t(from[i]) >> 8);
            }
        }
        if (!stream->write(bytes.data(), bytes.size())) {
            // The server went away. A cue that has not started yet tries a new connection once;
            // one that was sounding ends here, and the next cue connects again.
            const TPcmSound* cue = playing;
            const bool again = position == 0 && !reconnected;
            stream.reset();
            playing = nullptr;
            if (again && openStream(cue->rate, cue->channels)) {
                playing = cue;
                reconnected = true;
            }
            return;
        }
        position += frames;
        if (position == total) {
            playing = nullptr;
            tailEnd = Clock::now() + TailTime;
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> queue;
    bool quit = false;
    std::promise<void> finished;

    // The sound thread's own.
    std::unique_ptr<TAudioSystem> audio;
    std::map<std::string, TPcmSound> cues;
    std::unique_ptr<TAudioStream> stream;
    uint32_t streamRate = 0;
    uint16_t streamChannels = 0;
    const TPcmSound* playing = nullptr;
    size_t position = 0; // in frames, the silence after the cue included
    std::vector<uint8_t> bytes; // the piece being written
    bool reconnected = false; // the cue playing has tried a new connection
    Clock::time_point tailEnd{};
};

TThreadedSoundService::TThreadedSoundService(std::unique_ptr<TAudioSystem> audio)
    : m_worker(std::make_shared<Worker>(std::move(audio)))
{
    std::thread([worker = m_worker] { worker->run(); }).detach();
}

TThreadedSoundService::~TThreadedSoundService()
{
    std::future<void> finished = m_worker->finished.get_future();
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->quit = true;
        m_worker->queue.clear();
    }
    m_worker->wake.notify_one();
    // A thread still waiting for an unanswering server is left to end with the program; it
    // owns what it uses.
    finished.wait_for(QuitWait);
}

void TThreadedSoundService::stopAll()
{
    m_worker->post(Worker::Kind::Stop);
}

void TThreadedSoundService::playAsync(const std::string& path)
{
    m_worker->post(Worker::Kind::Play, path);
}

void TThreadedSoundService::preload(const std::string& path)
{
    m_worker->post(Worker::Kind::Preload, path);
}

void TThreadedSoundService::warmUp()
{
    m_worker->post(Worker::Kind::WarmUp);
}
