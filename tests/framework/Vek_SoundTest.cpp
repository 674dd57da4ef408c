/*
 * Checks how music, effects and voices start, replace one another, fade and end, and how the
 * stored sound switch acts on them. A fixture puts a scene on a headless audio device, and the
 * tests step both in simulated frames of 1/60 s, so seconds of playback need no real waiting.
 * Players are nodes under one root, followed through weak handles that turn false once the node is
 * gone. The maps give a second view of the players, and the two can differ: an effect's key may
 * outlast its player, while fading music outlives its key.
 */
#include "framework/Vek_Sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessAudio.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/Sound.h"
#include "framework/Vek_Asset.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A scene with the headless audio device and four clips of known length in a
// resource folder of the test's own.
struct SoundFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the folder goes last, after the scene and the
    // device.
    test::TempDir assets;
    // Copied while the fixture is constructed, before SetUp puts the test folder in place of the
    // real roots.
    std::vector<std::filesystem::path> savedRoots = Resources::Global().GetRoots();
    HeadlessAudio audio;  // outlives the scene, whose teardown lets go of its sources
    Scene scene;

    void SetUp() override {
        std::filesystem::create_directories(assets / "Sound");
        for (const char* name : {"bgmA", "bgmB", "se", "voice", "audiostock_146239", "Right", "Wrong", "Trophy", "Deal"}) {
            // The temporary stream creates an empty file and closes it at once. With no sound data
            // inside, the playing time has to come from SetClipLength.
            std::ofstream(assets / "Sound" / (std::string(name) + ".wav"));
            Vek_Asset::Add(name, Vek_Asset::AssetType::Resources, "Sound/");
        }
        Resources::Global().SetRoots({assets.Path()});
        audio.SetClipLength("Sound/bgmA", 3);
        audio.SetClipLength("Sound/bgmB", 3);
        audio.SetClipLength("Sound/se", 1);
        audio.SetClipLength("Sound/voice", 2);
        scene.SetDevices({nullptr, nullptr, nullptr, &audio});
        // The devices must be set by now, because Initialize also puts the stored switch onto the
        // device's master volume.
        Vek_Sound::Initialize(scene);
    }
    // The roots belong to a global object, so without this later tests would go on looking in this
    // test's folder.
    void TearDown() override { Resources::Global().SetRoots(savedRoots); }

    // Runs enough whole frames to cover the time: 0.1 s gives 6 and a single kFrame gives 1. The
    // 1e-9 absorbs rounding in the summed steps, which could otherwise add a frame.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            // The device moves first, so the scene's frame already sees a clip that has just
            // ended.
            audio.Update(kFrame);
            scene.AdvanceFrame(kFrame);
        }
    }
    // Lists the nodes under the sound root in child order, fading ones included. It needs a living
    // root.
    std::vector<std::string> Players() const {
        std::vector<std::string> names;
        for (const auto& child : Vek_Sound::parent->GetChildren()) {
            names.push_back(child->GetName());
        }
        return names;
    }
    // Reads through the handle, so the player must still exist; Playing below accepts a dead one
    // and returns false.
    static float Volume(const Weak<Vek_SoundPlayer>& player) { return player->GetAudioSource()->GetVolume(); }
    static bool Playing(const Weak<Vek_SoundPlayer>& player) {
        return player && player->GetAudioSource()->IsPlaying();
    }
    // The whole line has to equal the text; containing it is not enough.
    bool Logged(const std::string& text) const {
        for (const LogLine& line : Log::PeekCaptured()) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }
    using Names = std::vector<std::string>;
};

using SoundMusic = SoundFixture;

TEST_F(SoundMusic, SameKeyKeepsPlayingWithoutRestartAnotherKeyCrossFadesInAFifthOfASecond) {
    Vek_Sound::PlayBGM("bgmA", 0.8f);
    // Taken now because a different key removes this map entry while the node is still fading.
    Weak<Vek_SoundPlayer> first = Vek_Sound::BGM.at("bgmA");
    ASSERT_TRUE(Playing(first));
    EXPECT_EQ(first->GetAudioSource()->GetLooping(), Looping::Loop);
    Seconds(0.5);
    // Leaving out the volume means 1.0, as bgmB shows below, so a volume still at 0.8 proves the
    // call changed nothing.
    Vek_Sound::PlayBGM("bgmA");
    EXPECT_EQ(Vek_Sound::BGM.at("bgmA"), first);
    EXPECT_FLOAT_EQ(Volume(first), 0.8f) << "the second call must not touch the music";
    EXPECT_EQ(Players(), (Names{"BGM_bgmA"}));

    Vek_Sound::PlayBGM("bgmB");
    Weak<Vek_SoundPlayer> second = Vek_Sound::BGM.at("bgmB");
    EXPECT_FALSE(Vek_Sound::BGM.contains("bgmA"));
    EXPECT_TRUE(Playing(second));
    EXPECT_FLOAT_EQ(Volume(second), 1.0f);
    // Six frames are half of the 0.2 s fade, so 0.8 is down to about 0.4. One frame is worth 0.8 /
    // 12 = 0.067, more than the tolerance, so a fade one frame off fails.
    Seconds(0.1);
    ASSERT_TRUE(first);
    EXPECT_NEAR(Volume(first), 0.4f, 0.05f);
    Seconds(0.15);
    EXPECT_FALSE(first) << "faded out by now";
    EXPECT_EQ(Players(), (Names{"BGM_bgmB"}));
}

// The key goes at once, the node only when the fade ends. The checks close in on 1.5 s: half
// volume at 0.75 s, alive at 1.45 s, gone at 1.55 s.
TEST_F(SoundMusic, StopBGMFadesOverOneAndAHalfSecondsByDefault) {
    Vek_Sound::PlayBGM("bgmA");
    Weak<Vek_SoundPlayer> music = Vek_Sound::BGM.at("bgmA");
    Vek_Sound::StopBGM();
    EXPECT_TRUE(Vek_Sound::BGM.empty());
    Seconds(0.75);
    ASSERT_TRUE(music);
    EXPECT_NEAR(Volume(music), 0.5f, 0.02f);
    Seconds(0.7);
    EXPECT_TRUE(music);
    Seconds(0.1);
    EXPECT_FALSE(music);
}

TEST_F(SoundMusic, MusicLoopsPastItsClipEnd) {
    Vek_Sound::PlayBGM("bgmA");
    // Passes the end of the 3 s clip twice, at 3 s and at 6 s.
    Seconds(7);
    EXPECT_TRUE(Playing(Vek_Sound::BGM.at("bgmA")));
}

TEST_F(SoundMusic, MissingClipLeavesASilentPlayerUntilTheNextStop) {
    Vek_Sound::PlayBGM("nothing");
    EXPECT_TRUE(Logged("Vek_Asset: \"nothing\" was never added"));
    Weak<Vek_SoundPlayer> music = Vek_Sound::BGM.at("nothing");
    Seconds(1);
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->GetAudioSource()->IsPlaying());
    // A fade of 0 destroys the player inside the call: no frame runs before the check.
    Vek_Sound::StopBGM(0);
    EXPECT_FALSE(music);
}

using SoundEffects = SoundFixture;

TEST_F(SoundEffects, ReplayCutsThePreviousInstanceOffAtOnce) {
    Vek_Sound::PlaySE("se");
    Weak<Vek_SoundPlayer> first = Vek_Sound::SE.at("se");
    // No frame runs before the next check either, so the old player has to die inside this call.
    Vek_Sound::PlaySE("se");
    EXPECT_FALSE(first);
    Seconds(kFrame);
    EXPECT_EQ(Players(), (Names{"SE_se"}));
    EXPECT_TRUE(Playing(Vek_Sound::SE.at("se")));
}

// With a 1 s clip the player lives at 0.9 s and is gone by 1.55 s. The map then holds a dead
// handle, so code reading SE must test the handle and not just the key.
TEST_F(SoundEffects, OneShotDestroysItselfWithinHalfASecondOfItsEndButStaysInTheMap) {
    Vek_Sound::PlaySE("se");
    Weak<Vek_SoundPlayer> effect = Vek_Sound::SE.at("se");
    EXPECT_EQ(effect->GetAudioSource()->GetLooping(), Looping::Once);
    Seconds(0.9);
    EXPECT_TRUE(effect);
    Seconds(0.65);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(Vek_Sound::SE.contains("se")) << "only a stop drops the key";
    Vek_Sound::StopSE("se");
    EXPECT_FALSE(Vek_Sound::SE.contains("se"));
}

TEST_F(SoundEffects, MissingClipPlayerIsGoneInsideTheCall) {
    Vek_Sound::PlaySE("nothing");
    EXPECT_TRUE(Logged("Vek_Asset: \"nothing\" was never added"));
    EXPECT_FALSE(Vek_Sound::SE.at("nothing"));
}

// This factor goes into the source's own volume, 0.5 * 0.5 = 0.25. It is separate from the
// device's master volume, which the switch sets to 0 or 1.
TEST_F(SoundEffects, VolumeIsTheMasterVolumeTimesTheGivenOne) {
    Vek_Sound::masterVolume = 0.5f;
    Vek_Sound::PlaySE("se", 0.5f);
    EXPECT_FLOAT_EQ(Volume(Vek_Sound::SE.at("se")), 0.25f);
}

TEST_F(SoundEffects, StopAllSECutsEveryEffectAndEmptiesTheMap) {
    Vek_Sound::PlaySE("se");
    Vek_Sound::PlaySE("voice");
    Weak<Vek_SoundPlayer> a = Vek_Sound::SE.at("se");
    Weak<Vek_SoundPlayer> b = Vek_Sound::SE.at("voice");
    Vek_Sound::StopAllSE();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(Vek_Sound::SE.empty());
}

using SoundVoices = SoundFixture;

// Voices are keyed by character and not by clip, so Alice and Bob can speak the same clip at the
// same time.
TEST_F(SoundVoices, OneLinePerCharacterAndPlayingEndsWithTheClip) {
    EXPECT_FALSE(Vek_Sound::IsVoicePlaying("Alice")) << "never spoke";
    Vek_Sound::PlayVoice("Alice", "voice");
    Weak<Vek_SoundPlayer> line = Vek_Sound::Voice.at("Alice");
    EXPECT_TRUE(Vek_Sound::IsVoicePlaying("Alice"));
    Vek_Sound::PlayVoice("Bob", "voice");
    EXPECT_TRUE(line) << "another character does not cut Alice off";

    Vek_Sound::PlayVoice("Alice", "se");
    EXPECT_FALSE(line);
    EXPECT_TRUE(Vek_Sound::IsVoicePlaying("Alice"));
    // Past Alice's 1 s clip and the half second a finished player may linger, but short of the end
    // of Bob's 2 s clip.
    Seconds(1.55);
    EXPECT_FALSE(Vek_Sound::IsVoicePlaying("Alice")) << "the 1 s line ended";
    EXPECT_TRUE(Vek_Sound::IsVoicePlaying("Bob"));
    Vek_Sound::StopVoice("Bob");
    EXPECT_FALSE(Vek_Sound::IsVoicePlaying("Bob"));
}

TEST_F(SoundVoices, AGivenClipPlaysOnANodeNamedForIt) {
    std::optional<Vek_AssetObject> clip = Vek_Asset::Load("voice", ResourceType::AudioClip);
    ASSERT_TRUE(clip);
    Vek_Sound::PlayVoice("Alice", *clip, 0.5f);
    // The node name carries neither the asset key nor the character, while the map entry still
    // goes by character.
    EXPECT_EQ(Players(), (Names{"Voice_audioClip"}));
    EXPECT_EQ(Vek_Sound::Voice.at("Alice")->GetAudioSource()->GetClip(), "Sound/voice");
    Vek_Sound::StopAllVoice();
    EXPECT_TRUE(Vek_Sound::Voice.empty());
    EXPECT_FALSE(Vek_Sound::IsVoicePlaying("Alice"));
}

using SoundSwitch = SoundFixture;

TEST_F(SoundSwitch, DisableMutesEverythingAtOnceAndStoresTheChoice) {
    Vek_Sound::PlayBGM("bgmA");
    Vek_Sound::PlaySE("se");
    Vek_Sound::SetSoundDisable();
    EXPECT_FALSE(Vek_Sound::isEnable());
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
    // The fallback of -1 tells a stored 0 apart from nothing stored.
    EXPECT_EQ(Store::Get().GetInt("Vek_Sound_enable", -1), 0);
    EXPECT_TRUE(Playing(Vek_Sound::BGM.at("bgmA"))) << "players run on silently";
    EXPECT_TRUE(Playing(Vek_Sound::SE.at("se")));

    Vek_Sound::SetSoundEnable();
    EXPECT_TRUE(Vek_Sound::isEnable());
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    EXPECT_EQ(Store::Get().GetInt("Vek_Sound_enable", -1), 1);
}

TEST_F(SoundSwitch, ARelaunchStartsWithTheStoredChoice) {
    Vek_Sound::SetSoundDisable();
    Vek_Sound::Reset();
    // Back to full volume, so the 0 found below must come from Initialize reading the stored
    // choice and not from the earlier mute.
    audio.SetMasterVolume(1);
    Vek_Sound::Initialize(scene);
    EXPECT_FALSE(Vek_Sound::isEnable());
    EXPECT_EQ(audio.MasterVolume(), 0.0f);

    Vek_Sound::SetSoundEnable();
    Vek_Sound::Reset();
    Vek_Sound::Initialize(scene);
    EXPECT_TRUE(Vek_Sound::isEnable());
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST_F(SoundSwitch, NothingStoredOrAnyValueButZeroStartsWithSoundOn) {
    for (int stored : {1, 7, -1}) {
        Store::Get().SetInt("Vek_Sound_enable", stored);
        Vek_Sound::Reset();
        Vek_Sound::Initialize(scene);
        EXPECT_TRUE(Vek_Sound::isEnable()) << stored;
    }
}

TEST_F(SoundSwitch, StopAllSoundCutsEffectsAndVoicesAndFadesTheMusic) {
    Vek_Sound::PlayBGM("bgmA");
    Vek_Sound::PlaySE("se");
    Vek_Sound::PlayVoice("Alice", "voice");
    Weak<Vek_SoundPlayer> music = Vek_Sound::BGM.at("bgmA");
    Vek_Sound::StopAllSound();
    EXPECT_TRUE(Vek_Sound::BGM.empty() && Vek_Sound::SE.empty() && Vek_Sound::Voice.empty());
    // Effects and voices have died inside the call, which leaves the music as the one node, on its
    // default 1.5 s fade.
    EXPECT_EQ(Players(), (Names{"BGM_bgmA"}));
    Seconds(1.55);
    EXPECT_FALSE(music);
}

using SoundLifetime = SoundFixture;

TEST_F(SoundLifetime, InitializeTwiceKeepsOneRootAndAGoneRootIsMadeAgain) {
    // Kept for comparing addresses; it must not be used after the Destroy below.
    Node* root = Vek_Sound::parent.Get();
    Vek_Sound::Initialize(scene);
    EXPECT_EQ(Vek_Sound::parent.Get(), root);
    EXPECT_EQ(scene.Root().GetChildCount(), 1u);
    root->Destroy();
    Vek_Sound::PlaySE("se");  // no root: logged, nothing made
    EXPECT_FALSE(Vek_Sound::SE.contains("se"));
    Vek_Sound::Initialize(scene);
    ASSERT_TRUE(Vek_Sound::parent);
    Vek_Sound::PlaySE("se");
    EXPECT_TRUE(Playing(Vek_Sound::SE.at("se")));
}

TEST_F(SoundLifetime, WithoutAnAudioDeviceEverythingRunsSilently) {
    // Leaves the scene with no devices at all. The one-shot then ends by itself, while the looping
    // music keeps its player.
    scene.SetDevices({});
    Vek_Sound::PlaySE("se");
    Vek_Sound::PlayBGM("bgmA");
    Vek_Sound::SetSoundDisable();
    Seconds(1);
    EXPECT_FALSE(Vek_Sound::SE.at("se")) << "a one-shot that cannot play ends";
    EXPECT_TRUE(Vek_Sound::BGM.at("bgmA"));
}

TEST_F(SoundLifetime, TheGeneratedButtonClipIsFoundAndHasALength) {
    // Back to the real roots, since the fixture's own file of this name is empty.
    Resources::Global().SetRoots(savedRoots);
    Vek_Asset::Add("audiostock_146239", Vek_Asset::AssetType::Resources, "Sound");
    std::optional<std::string> clip = Vek_Asset::LoadAudioClip("audiostock_146239");
    ASSERT_TRUE(clip) << "the art generator writes Sound/audiostock_146239.wav into the build tree";
    // A fresh device has had no SetClipLength call, so the length it reports is not one the test
    // made up.
    HeadlessAudio device;
    EXPECT_GT(device.ClipLength(*clip), 0.05);
    EXPECT_LT(device.ClipLength(*clip), 5.0);
}

// The app's hooks: each plays its own clip as an effect, and with the switch
// off none of them starts a player at all.
TEST_F(SoundSwitch, EachHookPlaysItsClipAndNoneWhileSwitchedOff) {
    // Pairs a hook with the key its player must have in SE; the clip path is "Sound/" plus that
    // key.
    struct Hook {
        void (*play)();
        const char* key;
    };
    const Hook hooks[] = {{&Sound::Button, "audiostock_146239"}, {&Sound::Right, "Right"}, {&Sound::Wrong, "Wrong"},
                          {&Sound::Trophy, "Trophy"}, {&Sound::Deal, "Deal"}};
    for (const Hook& hook : hooks) {
        audio.SetClipLength(std::string("Sound/") + hook.key, 0.3);
        hook.play();
        ASSERT_TRUE(Vek_Sound::SE.count(hook.key)) << hook.key;
        EXPECT_EQ(Vek_Sound::SE.at(hook.key)->GetAudioSource()->GetClip(), std::string("Sound/") + hook.key);
    }
    // Switching off leaves running players in the map, so it is emptied first. A key found in the
    // second loop can then only come from a hook.
    Vek_Sound::StopAllSE();
    Vek_Sound::SetSoundDisable();
    for (const Hook& hook : hooks) {
        hook.play();
        EXPECT_FALSE(Vek_Sound::SE.count(hook.key)) << hook.key;
    }
}

}  // namespace
}  // namespace pushfold
