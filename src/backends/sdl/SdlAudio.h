// Sound through SDL_mixer. Implements: one mixer channel per source, clips
// from WAV/OGG found through the resource loader and kept loaded, looping,
// per-source and master volume. The device opens on first use (probing for
// one can take a tenth of a second, and a run that plays nothing need not
// wait for it). With no output device (as on CI) it logs one warning and runs
// silent, still timing clips from their WAV headers so that "is it playing"
// answers as with sound. Lacks: streaming music (clips load whole), pitch,
// panning.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/SdlLibraries.h"
#include "engine/AudioDevice.h"
#include "engine/ClipTimer.h"

namespace pushfold {

class SdlAudio : public AudioDevice {
public:
    SdlAudio() = default;  // never fails; see IsSilent
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device if that has not happened yet.
    bool IsSilent();

    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, std::string_view clip, float volume, Looping looping) override;
    void Stop(SourceId source) override;
    void SetVolume(SourceId source, float volume) override;
    bool IsPlaying(SourceId source) const override;
    double ClipLength(std::string_view clip) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }
    void Update(double seconds) override;

private:
    struct Source {
        int channel = -1;
        float volume = 1;
        Looping looping = Looping::Once;
        ClipTimer timer;  // silent mode, or a clip that did not load
    };
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // null when silent or unloadable
        double seconds = 0;
    };

    void Open();
    const Clip& LoadClip(std::string_view clip);
    int TakeChannel();
    void ApplyVolume(const Source& source) const;

    std::shared_ptr<SdlLibraries> libraries_;
    bool opened_ = false;
    bool silent_ = true;
    bool mixerOpen_ = false;
    std::map<SourceId, Source> sources_;
    std::vector<bool> channelInUse_;
    std::map<std::string, Clip, std::less<>> clips_;
    SourceId next_ = 1;
    float masterVolume_ = 1;
};

}  // namespace pushfold
