// The software renderer's shortcuts for SdlDrawer. Implements: images kept
// at the pixel size drawn (scaled copies), the frame's first sprite kept
// blended on the clear black (composed copies), and translucent fills
// blended straight into the target's pixels by a table; each gives the
// renderer's own pixels, several times quicker. Copies are made only for a
// size (and tint) also asked for the frame before, so an animation does not
// leave one behind per frame, and together they stay within a budget, least
// recently used out first. Lacks: any use on an accelerated renderer.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "backends/sdl/SdlOwned.h"

namespace pushfold {

class SoftwareShortcuts {
public:
    // The largest rectangle of opaque pixels of an image, fed a row of ARGB
    // pixels at a time: what lies inside may be copied without blending.
    class InteriorFinder {
    public:
        explicit InteriorFinder(int width) : heights_(static_cast<std::size_t>(width), 0) {}
        void AddRow(const Uint32* argb);
        // Empty (w = 0) when too little of the image is opaque to be worth it.
        SDL_Rect Interior(int height) const;

    private:
        std::vector<int> heights_;  // opaque pixels straight up from the last row
        std::vector<int> stack_;
        SDL_Rect best_{0, 0, 0, 0};
        int row_ = 0;
    };

    // The surface the software renderer draws on (it may change, or be null).
    using SurfaceSource = std::function<SDL_Surface*()>;
    SoftwareShortcuts(SDL_Renderer* renderer, SurfaceSource target);
    SoftwareShortcuts(const SoftwareShortcuts&) = delete;
    SoftwareShortcuts& operator=(const SoftwareShortcuts&) = delete;

    // The drawer's frame count, for what was used and asked when.
    void BeginFrame(std::uint64_t frame) { frame_ = frame; }
    // Whether copies not made yet may be made now: not for what the drawer
    // is about to keep as part of the frame's front anyway.
    void SetMaking(bool making) { making_ = making; }
    // The surface drawn on now; null when there is none.
    SDL_Surface* Target() const { return target_(); }

    // Copies are kept by the image they come from (`image`, the caller's
    // own handle for it), not by its texture: a packed image's texture is
    // made again when it is drawn again. `source` gives that texture, asked
    // only when a copy is made.
    using Source = std::function<SDL_Texture*()>;
    // The image filtered once to width x height, as the renderer filters
    // into its scratch surface each frame, and its opaque interior. Null the
    // first frame it is asked for, and when it cannot be made.
    SDL_Texture* Scaled(const void* image, const Source& source, int width, int height,
                        SDL_Rect* interior = nullptr);
    // `source` (the image or its scaled copy) at width x height, modulated
    // by `mod` and blended on black once. Null likewise.
    SDL_Texture* OnBlack(const void* image, const Source& source, int width, int height, SDL_Color mod);
    // A blended fill of `color` over `dst`, done in the target's pixels
    // through a table of what the renderer makes of each channel value.
    // False when it does not apply (other formats, targets, clips, scales).
    bool BlendFill(const SDL_Color& color, const SDL_FRect& dst);
    // Whether `renderer` draws with no viewport offset and no scale, so that
    // pixels written straight into its target land where it would put them.
    static bool Unmoved(SDL_Renderer* renderer);

    // Lets go of copies unused for more than `frames` frames.
    void DropStale(std::uint64_t frames);
    // Lets go of the copies drawn so far this frame: the drawer is keeping
    // the pixels they went into, and draws none of them while it does.
    // Call after the renderer has flushed what it queued.
    void DropUsedThisFrame();
    // Lets go of every copy (the images they were made from are going).
    void Clear();

    std::size_t KeptCount() const { return scaled_.size() + composed_.size(); }
    std::size_t KeptBytes() const { return keptBytes_; }
    static constexpr std::size_t kKeptBudget = 32u << 20;  // a full-screen copy is 3.6 MB

private:
    struct KeptCopy {
        TexturePtr texture;  // null: could not be made; drawn the usual way each frame
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
        SDL_Rect interior{0, 0, 0, 0};
    };
    using ScaledKey = std::tuple<const void*, int, int>;                    // image, width, height in pixels
    using ComposedKey = std::tuple<const void*, int, int, Uint32, Uint32>;  // ... tint, screen format
    // What a blended fill of `color` makes of each channel value, on
    // surfaces of `format`, as the software renderer itself computes it.
    struct BlendTable {
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_Color color{};
        std::array<std::array<Uint8, 256>, 4> channel{};  // r, g, b, a
    };

    template <typename Key>
    bool Steady(std::map<Key, std::uint64_t>& asked, const Key& key);
    template <typename Key>
    SDL_Texture* Keep(std::map<Key, KeptCopy>& cache, const Key& key, KeptCopy made);
    void KeepWithinBudget(const SDL_Texture* justMade);
    template <typename Predicate>
    void DropCopiesIf(Predicate drop);
    bool FillTable(const SDL_PixelFormat& format, const SDL_Color& color);

    SDL_Renderer* renderer_;
    SurfaceSource target_;
    BlendTable blendTable_;
    std::map<ScaledKey, KeptCopy> scaled_;
    std::map<ComposedKey, KeptCopy> composed_;
    std::map<ScaledKey, std::uint64_t> scaledAsked_;
    std::map<ComposedKey, std::uint64_t> composedAsked_;
    std::size_t keptBytes_ = 0;
    std::uint64_t frame_ = 0;
    bool making_ = true;
};

}  // namespace pushfold
