// Keeps the pixels of a frame's unchanged front on the software renderer (KeptFront.h).
#include "backends/sdl/KeptFront.h"

#include <cstdint>
#include <cstring>

namespace pushfold {

namespace {

bool SameTransform(const Affine& a, const Affine& b) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!(a.m[i][j] == b.m[i][j])) {
                return false;
            }
        }
    }
    return a.t.x == b.t.x && a.t.y == b.t.y && a.t.z == b.t.z;
}

// Whether two items draw the same pixels (a NaN anywhere counts as a change).
bool SameItem(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind || !SameTransform(a.world, b.world) || !(a.color.r == b.color.r) ||
        !(a.color.g == b.color.g) || !(a.color.b == b.color.b) || !(a.color.a == b.color.a)) {
        return false;
    }
    if (a.kind == DrawKind::Sprite) {
        return a.image == b.image && a.size.x == b.size.x && a.size.y == b.size.y;
    }
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.anchor == b.anchor &&
           (a.text == b.text || (a.text != nullptr && b.text != nullptr && *a.text == *b.text));
}

bool SameSurfaceShape(const SDL_Surface* a, const SDL_Surface* b) {
    return a->w == b->w && a->h == b->h && a->format->format == b->format->format;
}

// Copies all of `from`'s pixels to `to`, of the same size and format.
bool CopyPixels(SDL_Surface* from, SDL_Surface* to) {
    if ((SDL_MUSTLOCK(from) && SDL_LockSurface(from) != 0)) {
        return false;
    }
    if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) {
        if (SDL_MUSTLOCK(from)) {
            SDL_UnlockSurface(from);
        }
        return false;
    }
    const auto row = static_cast<std::size_t>(from->w) * from->format->BytesPerPixel;
    for (int y = 0; y < from->h; ++y) {
        std::memcpy(
            static_cast<std::uint8_t*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch,
            static_cast<const std::uint8_t*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch,
            row);
    }
    if (SDL_MUSTLOCK(to)) {
        SDL_UnlockSurface(to);
    }
    if (SDL_MUSTLOCK(from)) {
        SDL_UnlockSurface(from);
    }
    return true;
}

}  // namespace

std::size_t KeptFront::Same(const DrawList& list, const Camera& camera, const Screen& screen,
                            const SDL_Surface* target) const {
    if (target == nullptr || screen_.width != screen.width || screen_.height != screen.height ||
        !(camera_.worldHeight == camera.worldHeight) || !(camera_.center.x == camera.center.x) ||
        !(camera_.center.y == camera.center.y)) {
        return 0;
    }
    std::size_t same = 0;
    while (same < list.size() && same < drawn_.size() && SameItem(list[same], drawn_[same])) {
        ++same;
    }
    return same;
}

std::size_t KeptFront::Restore(SDL_Renderer* renderer, SDL_Surface* target, std::size_t same) {
    if (target != nullptr && count_ > 0 && count_ <= same && pixels_ != nullptr &&
        SameSurfaceShape(pixels_.get(), target)) {
        SDL_RenderFlush(renderer);
        if (CopyPixels(pixels_.get(), target)) {
            return count_;
        }
    }
    // Let go of the pixels too: this frame's images are decoded without
    // them, and they are made again when a front is kept again.
    count_ = 0;
    pixels_.reset();
    return 0;
}

void KeptFront::Keep(SDL_Renderer* renderer, SDL_Surface* target, std::size_t count) {
    SDL_RenderFlush(renderer);  // what is queued lands first
    if (pixels_ == nullptr || !SameSurfaceShape(pixels_.get(), target)) {
        pixels_.reset(SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, target->format->BitsPerPixel,
                                                     target->format->format));
    }
    count_ = pixels_ != nullptr && CopyPixels(target, pixels_.get()) ? count : 0;
}

void KeptFront::Remember(const DrawList& list, const Camera& camera, const Screen& screen,
                         const SDL_Surface* target) {
    if (target == nullptr) {
        count_ = 0;
        drawn_.clear();
        return;
    }
    drawn_ = list;
    camera_ = camera;
    screen_ = screen;
}

void KeptFront::Clear() {
    count_ = 0;
    drawn_.clear();
}

}  // namespace pushfold
