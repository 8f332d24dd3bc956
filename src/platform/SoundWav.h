// WAV files read into memory as 16-bit PCM, ready to hand to the sound server.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TPcmSound {
    uint32_t rate = 0;     // frames per second
    uint16_t channels = 0; // interleaved in samples
    std::vector<int16_t> samples;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Uncompressed PCM (8 or 16 bits, 1 to 8 channels); nothing for anything else. A data chunk
// that runs past the end of the file keeps the whole frames that are there.
std::optional<TPcmSound> decodeWav(std::span<const uint8_t> bytes);
// The file at path, decoded; nothing when it is missing, unreadable or not such a WAV file.
std::optional<TPcmSound> readWavFile(const std::string& path);
