#pragma once

#include <cstdint>
#include <string_view>

namespace pushfold {

enum class Looping { Once, Loop };

// Audio output: sources that each play one clip, and a global volume. Clips
// are named by resource path; the device resolves them through the resource
// loader. Unknown clips play as silence of length 0.
class AudioDevice {
public:
    using SourceId = std::uint32_t;
    virtual ~AudioDevice() = default;

    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId source) = 0;
    virtual void Play(SourceId source, std::string_view clip, float volume, Looping looping) = 0;
    virtual void Stop(SourceId source) = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;
    virtual bool IsPlaying(SourceId source) const = 0;
    // Seconds; 0 for an unknown clip.
    virtual double ClipLength(std::string_view clip) = 0;
    // Multiplies every source; 0 mutes, sources keep running.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    // Called once per frame with the unscaled step.
    virtual void Update(double seconds) = 0;
};

}  // namespace pushfold
