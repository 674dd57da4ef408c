#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Screen.h"

namespace pushfold {

// This frame's draw list, built on the first call.
using DrawListSource = std::function<const DrawList&()>;

// Draws one frame's list. Images are named by resource path and resolved by
// the renderer through the resource loader.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Render(const DrawList& list, const Camera& camera, const Screen& screen) = 0;
    // The engine's call, once a frame. A renderer that draws nothing per
    // frame may keep `list` and call it only when something asks for the
    // picture, so that frames nobody looks at build no list.
    virtual void RenderFrame(const DrawListSource& list, const Camera& camera, const Screen& screen) {
        Render(list(), camera, screen);
    }
    // The image's own size in pixels (a sprite of size 0 x 0 uses it), or
    // 0 x 0 when unknown.
    virtual Vector2 ImageSize(std::string_view image) = 0;
    // Writes the last frame as a PNG; false (and a logged reason) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace pushfold
