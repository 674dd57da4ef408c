#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Weak.h"
#include "framework/Vek_AssetObject.h"
#include "framework/Vek_SoundPlayer.h"

namespace pushfold {

class AudioDevice;
class Node;
class Scene;

// The sound manager: looping music (BGM), one-shot effects (SE) and one-shot
// voices per character. Every sound is a Vek_SoundPlayer on a node of its own
// under "Vek_Sound", which sits under the scene root, outside every layout,
// so sounds outlive layout switches. Clips are asset keys of Vek_Asset.
//
// A channel map keeps a player after it destroyed itself; such a player
// counts as absent (its handle is empty).
class Vek_Sound {
public:
    Vek_Sound() = delete;

    static inline Weak<Node> parent;
    static inline std::map<std::string, Weak<Vek_SoundPlayer>> BGM;
    static inline std::map<std::string, Weak<Vek_SoundPlayer>> SE;
    static inline std::map<std::string, Weak<Vek_SoundPlayer>> Voice;
    static inline float masterVolume = 1;
    static inline bool _isEnable = true;
    static inline bool isInitialized = false;

    // Once per scene: makes the sound root (again after that root is gone)
    // and applies the stored switch.
    static void Initialize(Scene& scene);
    // The same on the running engine's scene; nothing without an engine.
    static void Initialize();
    static bool isEnable() { return _isEnable; }

    // The same key again keeps the music going; another key fades the old
    // music out over 0.2 s and starts the new one at once.
    static void PlayBGM(const std::string& fileName, float volume = 1);
    static void StopBGM(float fadeTime = 1.5f);
    // A replay of a key cuts its previous instance off.
    static void PlaySE(const std::string& fileName, float volume = 1);
    static void StopSE(const std::string& fileName);
    static void StopAllSE();
    // Each character speaks one line at a time.
    static void PlayVoice(const std::string& characterName, const std::string& fileName, float volume = 1);
    static void PlayVoice(const std::string& characterName, const Vek_AssetObject& audioClip,
                          float volume = 1);
    static void StopVoice(const std::string& characterName);
    static void StopAllVoice();
    static bool IsVoicePlaying(const std::string& characterName);
    static void StopAllSound();

    // Mute or unmute everything at once, playing sounds included, and store
    // "Vek_Sound_enable" as 1 or 0; Initialize reads it back, so a launch
    // starts muted after a stored 0.
    static void SetSoundEnable();
    static void SetSoundDisable();

    // Forgets the root and every channel, as at start-up. For tests.
    static void Reset();

private:
    // A new player on a node under the root; null (logged) without a root.
    static Vek_SoundPlayer* NewPlayer(const std::string& nodeName);
    static std::optional<Vek_AssetObject> LoadClip(const std::string& fileName);
    static void StartVoice(const std::string& characterName, const std::string& nodeName,
                           const std::optional<Vek_AssetObject>& clip, float volume);
    // Takes the players out of the channel first: a fade of 0 destroys the
    // node at once.
    static void Cut(std::map<std::string, Weak<Vek_SoundPlayer>>& channel, const std::string& key);
    static void CutAll(std::map<std::string, Weak<Vek_SoundPlayer>>& channel, float fadeTime = 0);
    static void SetOutputVolume(float volume);
    static AudioDevice* Device();
};

}  // namespace pushfold
