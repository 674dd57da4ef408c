// The drawing code shared by the window and the offscreen renderer.
// Implements: the engine's draw list on any SDL_Renderer — sprites from
// PNG/SVG through SDL_image with tint, rotation and mirroring; text labels as
// styled runs (colour, bold) aligned and anchored like the engine's layout;
// texture caches so a steady frame loads and renders nothing again; opaque
// images copied without blending and single-colour images filled without a
// texture; on the software renderer, translucent fills blended by table,
// scaled sprites and the frame's first sprite kept as ready copies, each
// giving the renderer's own pixels, so full-screen layers stay cheap. Lacks:
// shear (a rotated parent over a non-uniformly scaled child draws unsheared),
// word wrapping (lines break only where the text says), nine-slice sprites.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "backends/sdl/FontCache.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Screen.h"

namespace pushfold {

class SdlDrawer {
public:
    // `softwareTarget`: the surface a software renderer draws on. Given, the
    // software shortcuts are on: translucent fills blended there by table,
    // scaled and composed copies kept (several times quicker, the same
    // pixels). Empty (an accelerated renderer): all goes through the renderer.
    using SurfaceSource = std::function<SDL_Surface*()>;
    SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts, SurfaceSource softwareTarget = {});
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears to black and draws the list back to front (it is already in
    // that order). Does not present.
    void Draw(const DrawList& list, const Camera& camera, const Screen& screen);
    // The image's size in pixels, 0 x 0 when it cannot be loaded.
    Vector2 ImageSize(std::string_view image);

    // For tests: how many run textures were ever rendered, and are cached now.
    std::size_t TextRenderCount() const { return textRenders; }
    std::size_t CachedTextCount() const { return texts.size(); }
    // For tests: scaled and composed copies kept now, and their bytes.
    std::size_t KeptCopyCount() const { return scaled.size() + composed.size(); }
    std::size_t KeptCopyBytes() const { return keptBytes; }
    static constexpr std::size_t kKeptBudget = 32u << 20;  // a full-screen copy is 3.6 MB

private:
    struct Image {
        SDL_Texture* texture = nullptr;  // null: could not be loaded (reported once)
        int width = 0;
        int height = 0;
        bool opaque = false;             // every pixel has full alpha
        std::optional<SDL_Color> solid;  // every pixel is this one colour
    };
    struct RunTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using RunKey = std::tuple<bool, int, std::string>;  // bold, pixel size, text
    struct KeptCopy {
        SDL_Texture* texture = nullptr;  // null: could not be made; drawn scaled each frame
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    using ScaledKey = std::tuple<const Image*, int, int>;                    // image, width, height in pixels
    using ComposedKey = std::tuple<const Image*, int, int, Uint32, Uint32>;  // ... tint, screen format

    const Image& LoadImage(std::string_view image);
    const RunTexture* Run(const TextRun& run, int pixelSize);
    void DrawSprite(const DrawItem& item, const Camera& camera, const Screen& screen);
    void FillSolid(const Image& image, const Color& tint, const SDL_FRect& dst);
    bool BlendByTable(const SDL_Color& color, const SDL_FRect& dst);
    void DrawText(const DrawItem& item, const Camera& camera, const Screen& screen);
    SDL_Texture* Scaled(const Image& image, int width, int height);
    SDL_Texture* OnBlack(const Image& image, SDL_Texture* source, int width, int height, const Color& tint);
    template <typename Key>
    bool Steady(std::map<Key, std::uint64_t>& asked, const Key& key);
    template <typename Key>
    SDL_Texture* Keep(std::map<Key, KeptCopy>& cache, const Key& key, KeptCopy made);
    void KeepWithinBudget(const SDL_Texture* justMade);
    void DropStaleTextures();
    void DropImages();

    SDL_Renderer* renderer;
    std::shared_ptr<FontCache> fonts;
    SurfaceSource softwareTarget;
    // What a blended fill of `color` makes of each channel value, on
    // surfaces of `format`, as the software renderer itself computes it.
    struct BlendTable {
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_Color color{};
        std::array<std::array<Uint8, 256>, 4> channel{};  // r, g, b, a
    };
    BlendTable blendTable;
    std::map<std::string, Image, std::less<>> images;
    std::uint64_t resourceGeneration = 0;
    std::map<RunKey, RunTexture> texts;
    // Software renderer only: images at the pixel size drawn, so a steady
    // frame copies instead of filtering every scaled sprite again.
    std::map<ScaledKey, KeptCopy> scaled;
    // Software renderer only: the first sprite of a frame blended on the
    // clear black once, then copied (a full-screen background mostly).
    std::map<ComposedKey, KeptCopy> composed;
    bool drawnThisFrame = false;
    // Copies are made only for a size (and tint) also asked for the frame
    // before, so an animation does not leave one behind per frame; and all
    // of them together stay within a budget, least recently used out first.
    std::map<ScaledKey, std::uint64_t> scaledAsked;
    std::map<ComposedKey, std::uint64_t> composedAsked;
    std::size_t keptBytes = 0;
    std::size_t textRenders = 0;
    std::uint64_t frame = 0;
};

}  // namespace pushfold
