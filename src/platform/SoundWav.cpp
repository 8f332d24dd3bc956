// Our own small RIFF/WAVE reader: the cues are plain PCM, and decoding them at start keeps
// every cue ready in memory.
#include "platform/SoundWav.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t le16(std::span<const uint8_t> b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

bool tagIs(std::span<const uint8_t> b, size_t at, const char (&tag)[5])
{
    for (size_t i = 0; i < 4; ++i)
        if (b[at + i] != uint8_t(tag[i]))
            return false;
    return true;
}

} // namespace

std::optional<TPcmSound> decodeWav(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return std::nullopt;

    TPcmSound pcm;
    uint16_t bits = 0;
    bool haveFormat = false;
    // Chunks follow one another, each padded to an even length; unknown ones are skipped.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = le32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (tagIs(bytes, at, "fmt ")) {
            if (size < 16 || available < 16)
                return std::nullopt;
            const uint16_t format = le16(bytes, body);
            pcm.channels = le16(bytes, body + 2);
            pcm.rate = le32(bytes, body + 4);
            bits = le16(bytes, body + 14);
            if (format != 1 || pcm.channels < 1 || pcm.channels > 8 || (bits != 8 && bits != 16) ||
                pcm.rate < 1000 || pcm.rate > 384000)
                return std::nullopt;
            haveFormat = true;
        } else if (tagIs(bytes, at, "data")) {
            if (!haveFormat)
                return std::nullopt;
            const size_t frameBytes = size_t(bits / 8) * pcm.channels;
            const size_t frames = std::min<size_t>(size, available) / frameBytes;
            pcm.samples.resize(frames * pcm.channels);
            for (size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = bits == 16 ? int16_t(le16(bytes, body + 2 * i))
                                            : int16_t((int(bytes[body + i]) - 128) << 8);
            return pcm;
        }
        if (size > available)
            break;
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<TPcmSound> readWavFile(const std::string& path)
{
    // Plain stdio: a folder or a read error ends in nothing, never in an exception on the
    // sound thread.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        bytes.insert(bytes.end(), block, block + got);
    if (std::ferror(file.get()))
        return std::nullopt;
    return decodeWav(bytes);
}
