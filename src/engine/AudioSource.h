#pragma once

#include <string>

#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace pushfold {

// Plays one clip (a resource path) on its node through the scene's audio
// device. Without a device it does nothing and never reports playing.
// Disabling the node stops the sound; destroying it frees the source.
class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr std::string_view kTypeName = "AudioSource";

    AudioSource() = default;
    AudioSource(const AudioSource& other);  // the copy gets its own device source
    ~AudioSource() override;

    const std::string& GetClip() const { return clip_; }
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    float GetVolume() const { return volume_; }
    void SetVolume(float volume);  // takes effect at once on a playing sound
    Looping GetLooping() const { return looping_; }
    void SetLooping(Looping looping) { looping_ = looping; }

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioDevice* Device() const;
    void Release();

    std::string clip_;
    float volume_ = 1;
    Looping looping_ = Looping::Once;
    AudioDevice* device_ = nullptr;  // the device holding our source, once created
    AudioDevice::SourceId source_ = 0;
};

}  // namespace pushfold
