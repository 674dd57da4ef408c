/*
 * Plays a clip through a device source that is made on the first Play, not at construction.
 * device_ and source_ are set and cleared together, so a non-null device_ means source_ is a live
 * id on that device. Stop keeps the source for the next Play; only Release gives it up.
 */
#include "engine/AudioSource.h"

#include "engine/Scene.h"

namespace pushfold {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other), clip_(other.clip_), volume_(other.volume_), looping_(other.looping_) {}

AudioSource::~AudioSource() = default;

AudioDevice* AudioSource::Device() const {
    const Scene* scene = GetScene();
    return scene ? scene->GetDevices().audio : nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (device_) {
        device_->SetVolume(source_, volume_);
    }
}

void AudioSource::Play() {
    if (!IsEnabled()) {
        return;
    }
    AudioDevice* device = Device();
    if (!device) {
        return;
    }
    // An id means something only to the device that made it, so a change of device frees the old
    // source there first.
    if (device_ != device) {
        Release();
        device_ = device;
        source_ = device->CreateSource();
    }
    device_->Play(source_, clip_, volume_, looping_);
}

void AudioSource::Stop() {
    if (device_) {
        device_->Stop(source_);
    }
}

bool AudioSource::IsPlaying() const {
    return device_ && device_->IsPlaying(source_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Release() {
    if (device_) {
        device_->DestroySource(source_);
        device_ = nullptr;
        source_ = 0;
    }
}

}  // namespace pushfold
