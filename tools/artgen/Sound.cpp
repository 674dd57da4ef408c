#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <numbers>

namespace pushfold::artgen {

std::vector<int16_t> SynthesizeBlip(int sampleRate) {
    const double rate = sampleRate;
    const size_t count = static_cast<size_t>(0.09 * rate);
    std::vector<double> wave(count);
    double phase = 0;
    uint32_t noise = 0x12345678u;  // fixed seed: the build output is reproducible
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // 1760 Hz gliding to 1320 Hz over the first 15 ms.
        double glide = std::min(t / 0.015, 1.0);
        double frequency = 1760.0 + (1320.0 - 1760.0) * glide;
        phase += 2 * std::numbers::pi * frequency / rate;
        double attack = std::min(t / 0.002, 1.0);
        double body =
            std::sin(phase) * std::exp(-t / 0.025) + 0.25 * std::sin(2 * phase) * std::exp(-t / 0.010);
        noise = noise * 1664525u + 1013904223u;
        double tick =
            t < 0.0015 ? (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * 0.3 * (1 - t / 0.0015) : 0;
        wave[i] = attack * body + tick;
    }
    // Fade the last 5 ms to exact silence.
    const size_t fade = static_cast<size_t>(0.005 * rate);
    for (size_t i = 0; i < fade && i < count; ++i) {
        wave[count - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    double peak = 0;
    for (double v : wave) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<int16_t> samples(count);
    const double gain = peak > 0 ? 0.6 * 32767.0 / peak : 0;
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::lround(wave[i] * gain));
    }
    return samples;
}

namespace {

// Peak-normalised to `level` of full scale, the last 5 ms faded to silence.
std::vector<int16_t> Finish(std::vector<double> wave, double rate, double level) {
    const size_t count = wave.size();
    const size_t fade = static_cast<size_t>(0.005 * rate);
    for (size_t i = 0; i < fade && i < count; ++i) {
        wave[count - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    double peak = 0;
    for (double v : wave) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<int16_t> samples(count);
    const double gain = peak > 0 ? level * 32767.0 / peak : 0;
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::lround(wave[i] * gain));
    }
    return samples;
}

struct Note {
    double start;      // seconds
    double frequency;  // Hz at the start
    double sag;        // Hz per second
    double decay;      // seconds to 1/e
};

std::vector<int16_t> Notes(std::initializer_list<Note> notes, double seconds, int sampleRate, double level) {
    const double rate = sampleRate;
    std::vector<double> wave(static_cast<size_t>(seconds * rate));
    for (const Note& note : notes) {
        double phase = 0;
        for (size_t i = static_cast<size_t>(note.start * rate); i < wave.size(); ++i) {
            const double t = static_cast<double>(i) / rate - note.start;
            phase += 2 * std::numbers::pi * (note.frequency + note.sag * t) / rate;
            const double attack = std::min(t / 0.004, 1.0);
            wave[i] += attack * std::exp(-t / note.decay) * (std::sin(phase) + 0.2 * std::sin(3 * phase));
        }
    }
    return Finish(std::move(wave), rate, level);
}

}  // namespace

std::vector<int16_t> SynthesizeRight(int sampleRate) {
    return Notes({{0, 880, 0, 0.05}, {0.07, 1318.5, 0, 0.07}}, 0.25, sampleRate, 0.5);
}

std::vector<int16_t> SynthesizeWrong(int sampleRate) {
    return Notes({{0, 196, -120, 0.07}, {0.09, 185, -120, 0.08}}, 0.3, sampleRate, 0.5);
}

std::vector<int16_t> SynthesizeTrophy(int sampleRate) {
    return Notes({{0, 1046.5, 0, 0.08}, {0.08, 1318.5, 0, 0.08}, {0.16, 1568, 0, 0.1}, {0.24, 2093, 0, 0.12}}, 0.5,
                 sampleRate, 0.5);
}

std::vector<int16_t> SynthesizeDeal(int sampleRate) {
    const double rate = sampleRate;
    std::vector<double> wave(static_cast<size_t>(0.08 * rate));
    uint32_t noise = 0x2468ACE1u;  // fixed seed: the build output is reproducible
    double low = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        // Noise with its highs softened, swelling then dying away.
        low += 0.35 * (white - low);
        wave[i] = low * std::min(t / 0.01, 1.0) * std::exp(-t / 0.02);
    }
    return Finish(std::move(wave), rate, 0.35);
}

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);  // fmt chunk size
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // byte rate
    PutLittleEndian(out, 2, 2);                                      // block align
    PutLittleEndian(out, 16, 2);                                     // bits per sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (int16_t s : samples) {
        PutLittleEndian(out, static_cast<uint16_t>(s), 2);
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace pushfold::artgen
