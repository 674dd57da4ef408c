// Audio through SDL_mixer on SDL's dummy driver, and the silent fallback
// when no output device opens.
#include "backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace pushfold {
namespace {

// Runs SdlAudio without sound hardware, choosing the outcome through SDL_AUDIODRIVER. The variable
// has to be set before the SdlAudio is constructed, because the object is already silent or not
// right afterwards. Each test then creates sources, plays clips on them by id, and checks both the
// playing state and the warnings captured in the log.
constexpr const char* kClip = "Sound/audiostock_146239";  // generated at build time, about 0.09 s

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {}
    // Copies the warnings out and leaves the log as it was, so a test can call this repeatedly.
    // The expected counts hold only if no warnings remain from an earlier test.
    static std::vector<LogLine> Warnings() {
        std::vector<LogLine> out;
        for (const LogLine& line : Log::PeekCaptured()) {
            if (line.level == LogLevel::Warning) {
                out.push_back(line);
            }
        }
        return out;
    }
};

TEST_F(SdlAudioTest, NoDeviceMeansOneWarningThenSilentClipsThatStillTakeTheirTime) {
    // The last argument, 1, overwrites a value that is already set, such as one left by another
    // test in the same process.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.IsSilent());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].text.find("running silent"), std::string::npos);

    const auto once = audio.CreateSource();
    const auto loop = audio.CreateSource();
    EXPECT_NEAR(audio.ClipLength(kClip), 0.09, 0.005);
    audio.Play(once, kClip, 1, Looping::Once);
    audio.Play(loop, kClip, 1, Looping::Loop);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Update(0.05);
    EXPECT_TRUE(audio.IsPlaying(once));
    // The two steps total 0.10 s: the first stops short of the clip's 0.09 s and the second passes
    // it. The looping source gets the same time and must go on.
    audio.Update(0.05);
    EXPECT_FALSE(audio.IsPlaying(once)) << "ended with its clip";
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_EQ(Warnings().size(), 1u) << "no more warnings while silent";
}

TEST_F(SdlAudioTest, DevicePlaysStopsAndMutes) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    // Checked first because the silent fallback also reports sources as playing, so later checks
    // could pass without a device.
    ASSERT_FALSE(audio.IsSilent()) << SDL_GetError();
    const auto a = audio.CreateSource();
    const auto b = audio.CreateSource();
    EXPECT_NEAR(audio.ClipLength(kClip), 0.09, 0.005);
    // Both sources loop so that the 0.09 s clip cannot run out before the checks.
    audio.Play(a, kClip, 0.5f, Looping::Loop);
    audio.Play(b, kClip, 1, Looping::Loop);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b)) << "each source on its own channel";
    audio.SetMasterVolume(0);
    EXPECT_TRUE(audio.IsPlaying(b)) << "muted, still running";
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0);
    audio.DestroySource(b);
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SdlAudioTest, UnknownClipWarnsOnceAndPlaysNothing) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    const auto source = audio.CreateSource();
    audio.Play(source, "Sound/no_such_clip", 1, Looping::Once);
    audio.Play(source, "Sound/no_such_clip", 1, Looping::Once);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(audio.ClipLength("Sound/no_such_clip"), 0);
    // Two Play calls and one ClipLength call asked for the missing clip, yet they add up to one
    // warning. The ASSERT guards the index below.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].text.find("Sound/no_such_clip"), std::string::npos);
    audio.Play(12345, kClip, 1, Looping::Once);  // no such source: nothing
    EXPECT_FALSE(audio.IsPlaying(12345));
}

}  // namespace
}  // namespace pushfold
