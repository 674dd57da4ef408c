#pragma once

// How long tests wait to get past the guards a tap meets and the fades of a
// layout change, named once so that each wait says what it waits out. The
// guards are Vek_ClickEventBase's (a 0.3 s first-tap wait after a node is
// shown, a one-second lock after an accepted tap, three frames after any);
// the fade is Vek_SystemLayout's.
namespace pushfold::test {

// Seconds past the first-tap wait of a button just shown.
inline constexpr double kPastFirstTapWait = 0.35;
// Seconds past the one-second lock an accepted tap leaves on its button.
inline constexpr double kPastTapLock = 1.1;
// Frames past the three-frame lock after every accepted tap.
inline constexpr int kPastFrameLock = 4;
// Seconds past a layout change: the fade out and in, then the first-tap
// wait of the new layout's buttons.
inline constexpr double kPastLayoutChange = 0.8;

}  // namespace pushfold::test
