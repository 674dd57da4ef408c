#include "engine/ClipTimer.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(ClipTimer, EndsOnTheFrameItsTimeRunsOutThoughTheStepsSumShort) {
    // 30 steps of 1/60 s leave about 1e-16 s of a 0.5 s clip.
    ClipTimer timer;
    timer.Start(0.5);
    for (int frame = 1; frame < 30; ++frame) {
        timer.Advance(kFrame, Looping::Once);
        ASSERT_TRUE(timer.IsRunning()) << frame;
    }
    timer.Advance(kFrame, Looping::Once);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(ClipTimer, LoopsNeverRunOutAndEmptyClipsNeverStart) {
    ClipTimer loop;
    loop.Start(0.1);
    loop.Advance(10, Looping::Loop);
    EXPECT_TRUE(loop.IsRunning());
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());

    ClipTimer empty;
    empty.Start(0);
    EXPECT_FALSE(empty.IsRunning());
}

}  // namespace
}  // namespace pushfold
