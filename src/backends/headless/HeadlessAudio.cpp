#include "backends/headless/HeadlessAudio.h"

#include <fstream>

#include "engine/Resources.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// Seconds of a RIFF/WAVE file from its fmt and data chunks; 0 if unreadable.
double WavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "WAVE") {
        return 0;
    }
    std::uint32_t byteRate = 0;
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) {
            return 0;
        }
        const std::uint32_t size =
            chunk[4] | (chunk[5] << 8) | (chunk[6] << 16) | (std::uint32_t{chunk[7]} << 24);
        const std::string_view id(reinterpret_cast<const char*>(chunk), 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) {
                return 0;
            }
            byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (std::uint32_t{fmt[11]} << 24);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace

AudioDevice::SourceId HeadlessAudio::CreateSource() {
    const SourceId id = next_++;
    sources_[id] = {};
    return id;
}

void HeadlessAudio::DestroySource(SourceId source) {
    sources_.erase(source);
}

void HeadlessAudio::Play(SourceId source, std::string_view clip, float volume, Looping looping) {
    auto it = sources_.find(source);
    if (it == sources_.end()) {
        return;
    }
    SourceState& s = it->second;
    s.clip = std::string(clip);
    s.volume = volume;
    s.looping = looping;
    s.timer.Start(ClipLength(clip));
}

void HeadlessAudio::Stop(SourceId source) {
    if (auto it = sources_.find(source); it != sources_.end()) {
        it->second.timer.Stop();
    }
}

void HeadlessAudio::SetVolume(SourceId source, float volume) {
    if (auto it = sources_.find(source); it != sources_.end()) {
        it->second.volume = volume;
    }
}

bool HeadlessAudio::IsPlaying(SourceId source) const {
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.timer.IsRunning();
}

double HeadlessAudio::ClipLength(std::string_view clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) {
        return it->second;
    }
    double seconds = 0;
    try {
        if (auto file = Resources::Global().Find(clip, ResourceType::AudioClip);
            file && file->extension() == ".wav") {
            seconds = WavSeconds(*file);
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("clip length of \"") + std::string(clip) + "\": " + e.what());
    }
    lengths_.emplace(std::string(clip), seconds);
    return seconds;
}

void HeadlessAudio::Update(double seconds) {
    for (auto& [id, s] : sources_) {
        s.timer.Advance(seconds, s.looping);
    }
}

}  // namespace pushfold
