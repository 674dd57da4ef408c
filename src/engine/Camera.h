#pragma once

#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/Vector3.h"

namespace pushfold {

// The orthographic main camera: the whole `worldWidth` × `worldHeight` area
// around `center` fits the window at any size, centred, so a window of
// another shape shows bars beside it (pillarbox) or above and below
// (letterbox). Screen positions are pixels from the window's lower-left
// corner, y up; the pointer maps through the same fit.
struct Camera {
    float worldWidth = 1280;
    float worldHeight = 720;
    Vector2 center;

    float UnitsPerPixel(const Screen& screen) const;
    Vector2 ScreenToWorld(const Vector2& pixels, const Screen& screen) const;
    Vector2 WorldToScreen(const Vector2& world, const Screen& screen) const;
    // The world area the window shows: half width and half height.
    Vector2 HalfExtent(const Screen& screen) const;
    // Where the fitted area lies on screen, in pixels from the lower-left
    // corner; renderers draw nothing outside it.
    Rect Viewport(const Screen& screen) const;
};

}  // namespace pushfold
