// The sound service the cues go through: stop whatever plays, start a file without waiting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TSoundService {
public:
    virtual ~TSoundService() = default;
    // Stops any sound that is playing.
    virtual void stopAll() = 0;
    // Starts playing the WAV file at path and returns at once. A file that is missing or
    // can't be played is silent and reports nothing.
    virtual void playAsync(const std::string& path) = 0;
    // Loads the file ahead of its first cue, so that even the first one starts at once.
    virtual void preload(const std::string& path) { (void)path; }
    // Opens the way to the sound device ahead of the first cue.
    virtual void warmUp() {}
};

// One open playback stream of the sound server.
class TAudioStream {
public:
    virtual ~TAudioStream() = default;
    // Hands interleaved frames to the server, waiting only while its buffer is full: 16-bit
    // samples, each its low byte first, as the stream is opened on every machine. False when
    // the connection is lost.
    virtual bool write(const uint8_t* bytes, size_t size) = 0;
    // Drops what the server holds and has not played yet. False when the connection is lost.
    virtual bool flush() = 0;
};

// Opens streams on the sound server; nothing when there is no server or device.
class TAudioSystem {
public:
    virtual ~TAudioSystem() = default;
    virtual std::unique_ptr<TAudioStream> open(uint32_t rate, uint16_t channels) = 0;
};

// The PulseAudio server (PipeWire serves the same protocol), through libpulse-simple, which is
// loaded at the first open: a run with sound off never loads it. Each stream keeps a short
// buffer, so that a cue is heard at once and a flush cuts it.
std::unique_ptr<TAudioSystem> makePulseAudio();

// Plays on a thread of its own: the game thread only queues requests and never waits for the
// server, so cues play on while an animation blocks the game thread or a notice is open.
// The cues are decoded into memory when preloaded; a new cue cuts the one playing.
class TThreadedSoundService final : public TSoundService {
public:
    explicit TThreadedSoundService(std::unique_ptr<TAudioSystem> audio);
    ~TThreadedSoundService() override;

    void stopAll() override;
    void playAsync(const std::string& path) override;
    void preload(const std::string& path) override;
    void warmUp() override;

    struct Worker;

private:
    std::shared_ptr<Worker> m_worker;
};
