// Sound on the page's WebAudio. Implements: clips decoded once by the
// browser before the first frame, one gain per source under one master
// gain, loops; the page resumes the audio context on the first tap (until
// then the browser keeps it silent). "Is it still playing" follows each
// clip's length on the engine's clock, as on the headless backend, so it
// answers the same while the browser still holds the sound back.
#pragma once

#include <map>
#include <string>

#include "engine/AudioDevice.h"
#include "engine/ClipTimer.h"

namespace pushfold {

class WebAudio : public AudioDevice {
public:
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, std::string_view clip, float volume, Looping looping) override;
    void Stop(SourceId source) override;
    void SetVolume(SourceId source, float volume) override;
    bool IsPlaying(SourceId source) const override;
    double ClipLength(std::string_view clip) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }
    void Update(double seconds) override;

private:
    struct Source {
        Looping looping = Looping::Once;
        ClipTimer timer;
    };
    // The page's number for a clip, -1 when it has none.
    int ClipId(std::string_view clip);

    std::map<SourceId, Source> sources_;
    std::map<std::string, int, std::less<>> clips_;
    SourceId next_ = 1;
    float master_ = 1;
};

}  // namespace pushfold
