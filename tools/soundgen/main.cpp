// Synthesises the seven sound cues (16-bit PCM mono, 22050 Hz) into the folder given.
#include "view/SoundCues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(size_t(std::lround(seconds * Rate)), 0.0); }

// Adds a voice at offset `at` (seconds); the voice is a function of time since its start.
void mix(Buffer& out, double at, double length, const std::function<double(double)>& voice)
{
    const size_t start = size_t(std::lround(at * Rate));
    const size_t n = size_t(std::lround(length * Rate));
    if (out.size() < start + n)
        out.resize(start + n, 0.0);
    for (size_t i = 0; i < n; ++i)
        out[start + i] += voice(double(i) / Rate);
}

// Attack-decay envelope: a raised-cosine attack, then exponential decay, then a release
// to exactly zero at `length`, so no voice starts or stops with a step.
double envelope(double t, double attack, double decay, double length, double release = 0.02)
{
    if (t < 0 || t >= length)
        return 0.0;
    double a = t < attack ? 0.5 - 0.5 * std::cos(Pi * t / attack) : 1.0;
    double d = std::exp(-(t > attack ? t - attack : 0.0) / decay);
    double r = t > length - release ? 0.5 - 0.5 * std::cos(Pi * (length - t) / release) : 1.0;
    return a * d * r;
}

// Two-operator FM: carrier f, modulator f * ratio, index falling from i0 to i1.
double fm(double t, double f, double ratio, double i0, double i1, double indexDecay)
{
    const double index = i1 + (i0 - i1) * std::exp(-t / indexDecay);
    return std::sin(2 * Pi * f * t + index * std::sin(2 * Pi * f * ratio * t));
}

// Small deterministic noise source for the dull thud.
struct Noise {
    uint32_t state = 0x2468ACEu;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

void normalise(Buffer& b, double peak)
{
    double m = 0;
    for (double v : b)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : b)
            v *= peak / m;
    // A short fade at both ends on the whole cue, so the first and last samples are zero.
    const size_t fade = size_t(Rate * 0.004);
    for (size_t i = 0; i < fade && i < b.size(); ++i) {
        const double g = double(i) / double(fade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

// 1: an object is placed, a soft wooden "plink".
Buffer placed()
{
    Buffer b = silence(0.2);
    mix(b, 0, 0.2, [](double t) {
        return envelope(t, 0.003, 0.045, 0.2) * (fm(t, 660, 2.0, 1.6, 0.2, 0.02)
                                                 + 0.3 * std::sin(2 * Pi * 1320 * t));
    });
    return b;
}

// 2: an object dissolves, a sparkling glide downwards.
Buffer dissolved()
{
    Buffer b = silence(0.34);
    for (int k = 0; k < 3; ++k) {
        const double at = 0.05 * k;
        const double f0 = 1760.0 / std::pow(1.26, k);
        const double len = 0.34 - at;
        mix(b, at, len, [f0, len](double t) {
            // Phase of an exponential glide from f0 to f0 / 2 over 0.25 s.
            const double tau = 0.25 / std::log(2.0);
            const double phase = 2 * Pi * f0 * tau * (1 - std::exp(-t / tau));
            return envelope(t, 0.004, 0.07, len) * std::sin(phase + 0.5 * std::sin(phase * 1.5));
        });
    }
    return b;
}

// 3: a placed object turns back, two quick rising notes.
Buffer turnedBack()
{
    Buffer b = silence(0.22);
    const double notes[2] = {587.33, 880.0};
    for (int k = 0; k < 2; ++k) {
        const double f = notes[k];
        mix(b, 0.07 * k, 0.22 - 0.07 * k, [f](double t) {
            return envelope(t, 0.004, 0.05, 0.15) * (std::sin(2 * Pi * f * t)
                                                     + 0.25 * std::sin(2 * Pi * 3 * f * t));
        });
    }
    return b;
}

// A soft reed-like tone for the phrases.
double reed(double t, double f, double vibrato)
{
    const double v = vibrato * std::sin(2 * Pi * 5.5 * t) * (1 - std::exp(-t / 0.15));
    return fm(t, f * (1 + v), 1.0, 2.2, 0.9, 0.12);
}

// 4: the game is lost, a falling minor phrase.
Buffer lost()
{
    Buffer b = silence(1.45);
    const double notes[4] = {392.00, 349.23, 311.13, 261.63};
    const double starts[4] = {0.0, 0.24, 0.48, 0.72};
    for (int k = 0; k < 4; ++k) {
        const double f = notes[k];
        const double len = k == 3 ? 0.73 : 0.30;
        mix(b, starts[k], len, [f, len, k](double t) {
            return envelope(t, 0.02, k == 3 ? 0.45 : 0.25, len, 0.05) * reed(t, f, k == 3 ? 0.006 : 0.0);
        });
    }
    return b;
}

// A bright brass-like tone for the fanfare.
double brass(double t, double f) { return fm(t, f, 1.0, 3.5, 1.2, 0.08) + 0.2 * std::sin(2 * Pi * 2 * f * t); }

// 5: the board is solved, a bright rising fanfare ending on a chord.
Buffer solved()
{
    Buffer b = silence(1.45);
    const double run[4] = {523.25, 659.26, 783.99, 1046.50};
    for (int k = 0; k < 4; ++k) {
        const double f = run[k];
        mix(b, 0.11 * k, 0.2, [f](double t) { return 0.8 * envelope(t, 0.008, 0.12, 0.2, 0.03) * brass(t, f); });
    }
    const double chord[3] = {523.25, 659.26, 783.99};
    for (double f : chord)
        mix(b, 0.48, 0.97, [f](double t) {
            return 0.55 * envelope(t, 0.015, 0.5, 0.97, 0.12) * brass(t, f * (1 + 0.003 * std::sin(2 * Pi * 5 * t)));
        });
    mix(b, 0.48, 0.97, [](double t) { return 0.5 * envelope(t, 0.015, 0.45, 0.97, 0.12) * brass(t, 1046.50); });
    return b;
}

// 6: a kind is chosen, a short light tick.
Buffer kindChosen()
{
    Buffer b = silence(0.09);
    mix(b, 0, 0.09, [](double t) {
        return envelope(t, 0.002, 0.018, 0.09) * (std::sin(2 * Pi * 1568 * t) + 0.4 * std::sin(2 * Pi * 2349 * t));
    });
    return b;
}

// 7: a wrong move, a dull falling buzz with a thud.
Buffer wrongMove()
{
    Buffer b = silence(0.36);
    mix(b, 0, 0.36, [](double t) {
        // Pitch falls from 150 Hz to 80 Hz; phase of the falling pitch, integrated in closed form.
        const double phase = 2 * Pi * (80 * t + 70 * 0.08 * (1 - std::exp(-t / 0.08)));
        double buzz = 0;
        for (int h = 1; h <= 9; h += 2)  // odd harmonics: a soft square wave
            buzz += std::sin(h * phase) / h;
        return envelope(t, 0.005, 0.12, 0.36, 0.04) * buzz;
    });
    Noise noise;
    double low = 0;
    mix(b, 0, 0.08, [&noise, &low](double t) {
        low += 0.08 * (noise.next() - low);  // one-pole low pass: a thump, not a hiss
        return 3.0 * envelope(t, 0.002, 0.02, 0.08) * low;
    });
    return b;
}

void put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); }
void put32(std::vector<uint8_t>& out, uint32_t v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }

std::vector<uint8_t> encodeWav(const Buffer& b)
{
    const uint32_t dataBytes = uint32_t(b.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, Rate);
    put32(out, Rate * 2);  // bytes per second
    put16(out, 2);         // block align
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (double v : b) {
        const long s = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0);
        put16(out, uint32_t(uint16_t(int16_t(s))));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // In the order of the game's cue numbers, each with its peak.
    const struct {
        std::function<Buffer()> make;
        double peak;
    } cues[] = {{placed, 0.6},  {dissolved, 0.5},  {turnedBack, 0.55}, {lost, 0.6},
                {solved, 0.7},  {kindChosen, 0.45}, {wrongMove, 0.65}};
    for (int n = 1; n <= int(std::size(cues)); ++n) {
        Buffer b = cues[n - 1].make();
        normalise(b, cues[n - 1].peak);
        const std::vector<uint8_t> bytes = encodeWav(b);
        const std::string path = dir + "/" + CueFileName(n);
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
