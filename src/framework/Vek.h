#pragma once

namespace pushfold {

// The design size of the screen in world units: every layout is laid out for
// 1280 x 720 (16:9); narrower windows shrink the layouts to keep it all in view.
struct Vek {
    static constexpr float baseWidth = 1280;
    static constexpr float baseHeight = 720;
    static constexpr float baseAspect = baseWidth / baseHeight;
};

}  // namespace pushfold
