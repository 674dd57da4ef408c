// The software renderer's frame cache for SdlDrawer. Implements: the pixels
// of the items at the front of the draw list that were the same the frame
// before, kept so that a frame drawn again starts from them instead of from
// black. Lacks: any use on an accelerated renderer (it reads the target's
// pixels), and a partial match (a changed item in front means a full draw).
#pragma once

#include <SDL.h>

#include <cstddef>

#include "backends/sdl/SdlOwned.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Screen.h"

namespace pushfold {

class KeptFront {
public:
    // How many items at the front of `list` draw the same pixels as they did
    // in the list last remembered, with the same camera and screen; 0 with no
    // target.
    std::size_t Same(const DrawList& list, const Camera& camera, const Screen& screen,
                     const SDL_Surface* target) const;
    // The kept pixels back on `target`, when they hold the first `same`
    // items of the frame at most; the number of items they hold, 0 (and
    // the pixels let go) when the frame is to be drawn from black (always
    // without a target).
    std::size_t Restore(SDL_Renderer* renderer, SDL_Surface* target, std::size_t same);
    // Copies `target` as it is after the first `count` items.
    void Keep(SDL_Renderer* renderer, SDL_Surface* target, std::size_t count);
    // The list just drawn on `target` (null: nothing is kept).
    void Remember(const DrawList& list, const Camera& camera, const Screen& screen,
                  const SDL_Surface* target);
    void Clear();

    // How many items the kept pixels hold.
    std::size_t Count() const { return count_; }

private:
    SurfacePtr pixels_;
    std::size_t count_ = 0;
    DrawList drawn_;
    Camera camera_;
    Screen screen_;
};

}  // namespace pushfold
