#pragma once

namespace pushfold {

// How the lines of a label line up with each other.
enum class TextAlignment { Left, Center, Right };

// Which point of the text block sits at the node's origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A font size of 10 draws one world unit per em (1280 x 720 units fill the
// design area), so size 360 is a 36-unit em.
constexpr float kFontSizeToWorld = 0.1f;

}  // namespace pushfold
