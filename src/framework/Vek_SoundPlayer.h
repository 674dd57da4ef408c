#pragma once

#include <optional>
#include <string_view>

#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Weak.h"
#include "framework/Vek_AssetObject.h"
#include "framework/Vek_TaskHost.h"

namespace pushfold {

// One playing sound on a node of its own. A one-shot player destroys its node
// once the clip has ended; a looping one lives until FadeOut.
class Vek_SoundPlayer : public ComponentOf<Vek_SoundPlayer, Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "Vek_SoundPlayer";
    // How often a one-shot player looks whether its clip has ended.
    static constexpr float autoDestroyWait = 0.5f;

    Vek_SoundPlayer() = default;
    // A copy has no audio source and plays nothing.
    Vek_SoundPlayer(const Vek_SoundPlayer& other);

    // Adds the node's audio source (once) and starts it at masterVolume x
    // volume. Without a clip the source stays silent, so a one-shot player
    // is gone at its first check, inside this call.
    void Play(const std::optional<Vek_AssetObject>& clip, float volume, Looping isLoop);
    // Fades the volume linearly to 0 over fadeTime seconds, then destroys the
    // node; 0 destroys it at once. Nothing before Play.
    void FadeOut(float fadeTime);

    // Null before Play.
    AudioSource* GetAudioSource() const { return audioSource_.Get(); }

private:
    Coroutine AutoDestroy();

    Weak<AudioSource> audioSource_;
};

}  // namespace pushfold
