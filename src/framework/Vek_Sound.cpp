#include "framework/Vek_Sound.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/Vek_Asset.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

constexpr const char* kEnableKey = "Vek_Sound_enable";
constexpr float kSwitchFade = 0.2f;

}  // namespace

void Vek_Sound::Initialize(Scene& scene) {
    if (isInitialized && parent) {
        return;
    }
    parent = scene.Root().CreateChild("Vek_Sound");
    BGM.clear();
    SE.clear();
    Voice.clear();
    isInitialized = true;
    // The settings screen's choice outlives the run; anything but a stored 0 is on.
    if (Store::Get().GetInt(kEnableKey, 1) == 0) {
        _isEnable = false;
        SetOutputVolume(0);
    }
}

void Vek_Sound::Initialize() {
    if (isInitialized && parent) {
        return;
    }
    if (Engine* engine = Engine::Current()) {
        Initialize(engine->GetScene());
    }
}

Vek_SoundPlayer* Vek_Sound::NewPlayer(const std::string& nodeName) {
    Node* root = parent.Get();
    if (!root) {
        Log::Error("Vek_Sound: " + nodeName + ": Initialize has not run (no sound root)");
        return nullptr;
    }
    return root->CreateChild(nodeName)->AddComponent<Vek_SoundPlayer>();
}

std::optional<Vek_AssetObject> Vek_Sound::LoadClip(const std::string& fileName) {
    return Vek_Asset::Load(fileName, ResourceType::AudioClip);
}

void Vek_Sound::PlayBGM(const std::string& fileName, float volume) {
    if (BGM.contains(fileName)) {
        return;
    }
    StopBGM(kSwitchFade);
    Vek_SoundPlayer* player = NewPlayer("BGM_" + fileName);
    if (!player) {
        return;
    }
    BGM[fileName] = player;
    player->Play(LoadClip(fileName), volume, Looping::Loop);
}

void Vek_Sound::StopBGM(float fadeTime) {
    CutAll(BGM, fadeTime);
}

void Vek_Sound::PlaySE(const std::string& fileName, float volume) {
    StopSE(fileName);
    Vek_SoundPlayer* player = NewPlayer("SE_" + fileName);
    if (!player) {
        return;
    }
    SE[fileName] = player;
    player->Play(LoadClip(fileName), volume, Looping::Once);
}

void Vek_Sound::StopSE(const std::string& fileName) {
    Cut(SE, fileName);
}

void Vek_Sound::Cut(std::map<std::string, Weak<Vek_SoundPlayer>>& channel, const std::string& key) {
    auto it = channel.find(key);
    if (it == channel.end()) {
        return;
    }
    Weak<Vek_SoundPlayer> player = it->second;
    channel.erase(it);
    if (Vek_SoundPlayer* p = player.Get()) {
        p->FadeOut(0);
    }
}

void Vek_Sound::CutAll(std::map<std::string, Weak<Vek_SoundPlayer>>& channel, float fadeTime) {
    std::map<std::string, Weak<Vek_SoundPlayer>> players;
    players.swap(channel);
    for (auto& [key, player] : players) {
        if (Vek_SoundPlayer* p = player.Get()) {
            p->FadeOut(fadeTime);
        }
    }
}

void Vek_Sound::StopAllSE() {
    CutAll(SE);
}

void Vek_Sound::StartVoice(const std::string& characterName, const std::string& nodeName,
                           const std::optional<Vek_AssetObject>& clip, float volume) {
    StopVoice(characterName);
    Vek_SoundPlayer* player = NewPlayer(nodeName);
    if (!player) {
        return;
    }
    Voice[characterName] = player;
    player->Play(clip, volume, Looping::Once);
}

void Vek_Sound::PlayVoice(const std::string& characterName, const std::string& fileName, float volume) {
    StartVoice(characterName, "Voice_" + fileName, LoadClip(fileName), volume);
}

void Vek_Sound::PlayVoice(const std::string& characterName, const Vek_AssetObject& audioClip, float volume) {
    StartVoice(characterName, "Voice_audioClip", audioClip, volume);
}

void Vek_Sound::StopVoice(const std::string& characterName) {
    Cut(Voice, characterName);
}

void Vek_Sound::StopAllVoice() {
    CutAll(Voice);
}

bool Vek_Sound::IsVoicePlaying(const std::string& characterName) {
    auto it = Voice.find(characterName);
    return it != Voice.end() && it->second.Get() != nullptr;
}

void Vek_Sound::StopAllSound() {
    Initialize();
    StopBGM();
    StopAllSE();
    StopAllVoice();
}

AudioDevice* Vek_Sound::Device() {
    if (Node* root = parent.Get()) {
        if (Scene* scene = root->GetScene()) {
            return scene->GetDevices().audio;
        }
    }
    Engine* engine = Engine::Current();
    return engine ? &engine->GetAudio() : nullptr;
}

void Vek_Sound::SetOutputVolume(float volume) {
    if (AudioDevice* device = Device()) {
        device->SetMasterVolume(volume);
    }
}

void Vek_Sound::SetSoundEnable() {
    _isEnable = true;
    SetOutputVolume(1);
    Store::Get().SetInt(kEnableKey, 1);
}

void Vek_Sound::SetSoundDisable() {
    _isEnable = false;
    SetOutputVolume(0);
    Store::Get().SetInt(kEnableKey, 0);
}

void Vek_Sound::Reset() {
    parent.Reset();
    BGM.clear();
    SE.clear();
    Voice.clear();
    masterVolume = 1;
    _isEnable = true;
    isInitialized = false;
}

}  // namespace pushfold
