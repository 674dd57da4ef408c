// The synthesized button blip and a minimal PCM WAV writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pushfold::artgen {

constexpr int kSampleRate = 44100;

// About 90 ms of a soft high blip: a short pitch drop, a fast attack and an
// exponential tail, ending on silence so it never clicks at the cut.
std::vector<int16_t> SynthesizeBlip(int sampleRate = kSampleRate);

// 16-bit mono PCM; false with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace pushfold::artgen
