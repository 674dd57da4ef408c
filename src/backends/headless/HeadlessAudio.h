#pragma once

// Headless stand-in for audio: no sound. Each source tracks its clip's
// playing time so that "is it still playing" answers as it would with sound.
// Clip lengths come from SetClipLength, else from a WAV file's header found
// through the resource loader; anything else is 0 s long.

#include <map>
#include <string>

#include "engine/AudioDevice.h"
#include "engine/ClipTimer.h"

namespace pushfold {

class HeadlessAudio : public AudioDevice {
public:
    struct SourceState {
        std::string clip;
        float volume = 1;
        Looping looping = Looping::Once;
        ClipTimer timer;
    };

    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, std::string_view clip, float volume, Looping looping) override;
    void Stop(SourceId source) override;
    void SetVolume(SourceId source, float volume) override;
    bool IsPlaying(SourceId source) const override;
    double ClipLength(std::string_view clip) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    float MasterVolume() const override { return masterVolume_; }
    void Update(double seconds) override;

    void SetClipLength(std::string clip, double seconds) { lengths_[std::move(clip)] = seconds; }
    // Null for an unknown (or destroyed) source.
    const SourceState* Source(SourceId source) const;
    std::size_t SourceCount() const { return sources_.size(); }

private:
    std::map<SourceId, SourceState> sources_;
    std::map<std::string, double, std::less<>> lengths_;
    SourceId next_ = 1;
    float masterVolume_ = 1;
};

}  // namespace pushfold
