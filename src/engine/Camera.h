#pragma once

#include "engine/Screen.h"
#include "engine/Vector3.h"

namespace pushfold {

// The orthographic main camera: `worldHeight` world units span the window's
// height, `center` sits at the window's centre. Screen positions are pixels
// from the window's lower-left corner, y up.
struct Camera {
    float worldHeight = 720;
    Vector2 center;

    float UnitsPerPixel(const Screen& screen) const;
    Vector2 ScreenToWorld(const Vector2& pixels, const Screen& screen) const;
    Vector2 WorldToScreen(const Vector2& world, const Screen& screen) const;
    // The world area the window shows: half width and half height.
    Vector2 HalfExtent(const Screen& screen) const;
};

}  // namespace pushfold
