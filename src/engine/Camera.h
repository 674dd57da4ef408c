#pragma once

#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/Vector3.h"

namespace pushfold {

// The orthographic main camera: the whole `worldWidth` × `worldHeight` design
// area around `center` fits the window at any size, centred, and the rest of
// the window shows more of the world: beside it on a wider window, above and
// below on a narrower one. Nothing is cut and there are no bars; templates
// reach the shown edges through EdgeAnchor and CoverScreen. Screen positions
// are pixels from the window's lower-left corner, y up; the pointer maps
// through the same fit.
struct Camera {
    float worldWidth = 1280;
    float worldHeight = 720;
    Vector2 center;

    float UnitsPerPixel(const Screen& screen) const;
    Vector2 ScreenToWorld(const Vector2& pixels, const Screen& screen) const;
    Vector2 WorldToScreen(const Vector2& world, const Screen& screen) const;
    // The world area the window shows: half width and half height.
    Vector2 HalfExtent(const Screen& screen) const;
    // The world area the window shows.
    Rect Visible(const Screen& screen) const;
};

}  // namespace pushfold
