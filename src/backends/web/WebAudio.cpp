// Sources and clips on the page's WebAudio graph (WebAudio.h).
#include "backends/web/WebAudio.h"

#include "backends/web/WebBridge.h"
#include "engine/Resources.h"
#include "platform/Log.h"

namespace pushfold {

int WebAudio::ClipId(std::string_view clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) {
        return it->second;
    }
    int id = -1;
    try {
        if (auto file = Resources::Global().Find(clip, ResourceType::AudioClip)) {
            id = pushfold_js_clip_id(file->c_str());
            if (id < 0) {
                Log::Warning("audio: the page could not decode " + file->string());
            }
        } else {
            Log::Warning("audio: no clip \"" + std::string(clip) + "\"");
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("audio: ") + e.what());
    }
    clips_.emplace(std::string(clip), id);
    return id;
}

AudioDevice::SourceId WebAudio::CreateSource() {
    const SourceId id = next_++;
    sources_[id] = {};
    return id;
}

void WebAudio::DestroySource(SourceId source) {
    if (sources_.erase(source) != 0) {
        pushfold_js_audio_stop(static_cast<int>(source));
    }
}

void WebAudio::Play(SourceId source, std::string_view clip, float volume, Looping looping) {
    auto it = sources_.find(source);
    if (it == sources_.end()) {
        return;
    }
    const int id = ClipId(clip);
    it->second.looping = looping;
    it->second.timer.Start(id >= 0 ? pushfold_js_clip_seconds(id) : 0);
    if (id >= 0) {
        pushfold_js_audio_play(static_cast<int>(source), id, volume, looping == Looping::Loop ? 1 : 0);
    }
}

void WebAudio::Stop(SourceId source) {
    if (auto it = sources_.find(source); it != sources_.end()) {
        it->second.timer.Stop();
        pushfold_js_audio_stop(static_cast<int>(source));
    }
}

void WebAudio::SetVolume(SourceId source, float volume) {
    if (sources_.count(source) != 0) {
        pushfold_js_audio_volume(static_cast<int>(source), volume);
    }
}

bool WebAudio::IsPlaying(SourceId source) const {
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.timer.IsRunning();
}

double WebAudio::ClipLength(std::string_view clip) {
    const int id = ClipId(clip);
    return id >= 0 ? pushfold_js_clip_seconds(id) : 0;
}

void WebAudio::SetMasterVolume(float volume) {
    master_ = volume;
    pushfold_js_audio_master(volume);
}

void WebAudio::Update(double seconds) {
    for (auto& [id, source] : sources_) {
        source.timer.Advance(seconds, source.looping);
    }
}

}  // namespace pushfold
