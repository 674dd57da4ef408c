// The synthesized button blip and a minimal PCM WAV writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pushfold::artgen {

constexpr int kSampleRate = 44100;
// The table's sounds are soft tones: a rate above twice their highest
// partial holds them, at a fraction of the bytes the web sends.
constexpr int kLowToneSampleRate = 11025;  // partials up to 4 kHz
constexpr int kToneSampleRate = 16000;     // up to 6.3 kHz

// About 90 ms of a soft high blip: a short pitch drop, a fast attack and an
// exponential tail, ending on silence so it never clicks at the cut.
std::vector<int16_t> SynthesizeBlip(int sampleRate = kSampleRate);

// The table's short sounds, each under half a second and ending on silence.
// A right answer: two soft rising notes.
std::vector<int16_t> SynthesizeRight(int sampleRate = kLowToneSampleRate);
// A wrong answer: a low note that sags.
std::vector<int16_t> SynthesizeWrong(int sampleRate = kLowToneSampleRate);
// A trophy: a bright rising arpeggio.
std::vector<int16_t> SynthesizeTrophy(int sampleRate = kToneSampleRate);
// The deal: a short soft swish of cards.
std::vector<int16_t> SynthesizeDeal(int sampleRate = kToneSampleRate);

// 16-bit mono PCM; false with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace pushfold::artgen
