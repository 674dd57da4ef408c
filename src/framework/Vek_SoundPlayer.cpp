/*
 * Starts a clip on an audio source attached to the component's own node, and ties the node's life
 * to the sound. Play creates or reuses the source; a one-shot sound then polls through
 * AutoDestroy, while FadeOut queues an animation task whose finish action destroys the node.
 */
#include "framework/Vek_SoundPlayer.h"

#include "engine/Node.h"
#include "framework/Vek_Easing.h"
#include "framework/Vek_Sound.h"

namespace pushfold {

Vek_SoundPlayer::Vek_SoundPlayer(const Vek_SoundPlayer& other) : ComponentOf(other) {}

void Vek_SoundPlayer::Play(const std::optional<Vek_AssetObject>& clip, float volume, Looping isLoop) {
    Node* node = GetNode();
    if (!node) {
        return;
    }
    AudioSource* source = audioSource_.Get();
    if (!source) {
        source = node->AddComponent<AudioSource>();
        audioSource_ = source;
    }
    source->SetLooping(isLoop);
    source->SetClip(clip ? clip->resourcePath : std::string());
    // The two factors multiply: a master volume of 0.5 and a volume of 0.8 give 0.4.
    source->SetVolume(Vek_Sound::masterVolume * volume);
    source->Play();
    if (isLoop == Looping::Once) {
        StartRoutine(AutoDestroy());
    }
}

Coroutine Vek_SoundPlayer::AutoDestroy() {
    for (;;) {
        AudioSource* source = audioSource_.Get();
        // A source that is gone counts as ended, so the node is still removed.
        if (!source || !source->IsPlaying()) {
            if (Node* node = GetNode()) {
                node->Destroy();
            }
            co_return;
        }
        // Checks fall at 0, 0.5, 1.0 seconds and so on: a clip of 1.2 seconds loses its node at
        // about 1.5.
        co_await Seconds{autoDestroyWait};
    }
}

void Vek_SoundPlayer::FadeOut(float fadeTime) {
    AudioSource* source = audioSource_.Get();
    if (!source) {
        return;
    }
    // The task's callbacks run as this component's routines; the handles
    // still guard against the source or node going first.
    Weak<AudioSource> weakSource = audioSource_;
    Weak<Node> weakNode(GetNode());
    AddAnimationTask(
        "FadeOut", fadeTime, 0, 0, source->GetVolume(), 0, Vek_Easing::Linear, {}, {},
        [weakSource](float value) {
            if (AudioSource* s = weakSource.Get()) {
                s->SetVolume(value);
            }
        },
        [weakNode] {
            if (Node* n = weakNode.Get()) {
                n->Destroy();
            }
        });
}

}  // namespace pushfold
