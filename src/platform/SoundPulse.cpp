// Streams to the PulseAudio server through libpulse-simple, opened with dlopen on the sound
// thread at the first stream, so that neither the program's start nor a run with sound off
// loads it.
#include "platform/SoundService.h"

#include <pulse/simple.h>

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

namespace {

// Only the declarations come from the headers; the program is not linked to the library.
struct PulseSimple {
    decltype(&pa_simple_new) open = nullptr;
    decltype(&pa_simple_write) write = nullptr;
    decltype(&pa_simple_flush) flush = nullptr;
    decltype(&pa_simple_free) close = nullptr;
};

// Loaded once; a library that is missing stays missing for the run. It is never unloaded,
// since libpulse keeps threads and handlers of its own.
const PulseSimple* pulseSimple()
{
    static std::once_flag once;
    static PulseSimple lib;
    static bool loaded = false;
    std::call_once(once, [] {
        void* handle = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        lib.open = reinterpret_cast<decltype(lib.open)>(dlsym(handle, "pa_simple_new"));
        lib.write = reinterpret_cast<decltype(lib.write)>(dlsym(handle, "pa_simple_write"));
        lib.flush = reinterpret_cast<decltype(lib.flush)>(dlsym(handle, "pa_simple_flush"));
        lib.close = reinterpret_cast<decltype(lib.close)>(dlsym(handle, "pa_simple_free"));
        loaded = lib.open && lib.write && lib.flush && lib.close;
    });
    return loaded ? &lib : nullptr;
}

// The server's buffer for the stream: short, so that a cue reaches the sink at once and a
// flush leaves little of a cut cue, yet long enough that a sound thread held up by a busy
// machine does not make it run dry (20 ms did, under load). Playing starts with the first 5 ms.
constexpr uint32_t TargetMs = 40;
constexpr uint32_t StartMs = 5;

class PulseStream final : public TAudioStream {
public:
    PulseStream(const PulseSimple& lib, pa_simple* s) : m_lib(lib), m_stream(s) {}
    ~PulseStream() override { m_lib.close(m_stream); }

    bool write(const uint8_t* bytes, size_t size) override
    {
        int error = 0;
        return m_lib.write(m_stream, bytes, size, &error) >= 0;
    }

    bool flush() override
    {
        int error = 0;
        return m_lib.flush(m_stream, &error) >= 0;
    }

private:
    const PulseSimple& m_lib;
    pa_simple* m_stream;
};

class PulseAudio final : public TAudioSystem {
public:
    std::unique_ptr<TAudioStream> open(uint32_t rate, uint16_t channels) override
    {
        const PulseSimple* lib = pulseSimple();
        if (!lib)
            return nullptr;
        const pa_sample_spec format{PA_SAMPLE_S16LE, rate, uint8_t(channels)};
        const uint32_t frameBytes = 2u * channels;
        const auto bytesFor = [&](uint32_t ms) { return std::max(1u, rate * ms / 1000) * frameBytes; };
        pa_buffer_attr buffer{};
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = bytesFor(TargetMs);
        buffer.prebuf = bytesFor(StartMs);
        buffer.minreq = bytesFor(StartMs);
        buffer.fragsize = uint32_t(-1);
        int error = 0;
        pa_simple* s = lib->open(nullptr, "Morbix", PA_STREAM_PLAYBACK, nullptr, "Morbix", &format,
                                 nullptr, &buffer, &error);
        if (!s)
            return nullptr;
        return std::make_unique<PulseStream>(*lib, s);
    }
};

} // namespace

std::unique_ptr<TAudioSystem> makePulseAudio()
{
    return std::make_unique<PulseAudio>();
}
