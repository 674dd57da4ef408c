// The drawing code shared by the window and the offscreen renderer.
// Implements: the engine's draw list on any SDL_Renderer — sprites from
// PNG/SVG through SDL_image with tint, rotation and mirroring; text labels as
// styled runs (colour, bold) aligned and anchored like the engine's layout;
// texture caches so a steady frame loads and renders nothing again; opaque
// images copied without blending and single-colour images filled without a
// texture. That is the plain drawer (DrawSpritePlainly and DrawText), and
// all of it without a software target. On the software renderer two layers
// go around it: the frame cache (KeptFront), which keeps the pixels of the
// list's unchanged front so that a frame drawn again starts from them, and
// the per-sprite shortcuts (DrawSpriteQuickly over SoftwareShortcuts), so
// full-screen layers stay cheap and the opaque interior of a translucent
// image is copied without blending; large flat images are held packed
// (PackedPixels) and decoded only while they are drawn. Either layer draws
// the plain drawer's pixels (the offscreen tests hold them to it). Lacks: shear (a rotated parent over a
// non-uniformly scaled child draws unsheared), word wrapping (lines break only where the text says),
// nine-slice sprites.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/KeptFront.h"
#include "backends/sdl/PackedPixels.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SoftwareShortcuts.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Screen.h"

namespace pushfold {

class SdlDrawer {
public:
    // `softwareTarget`: the surface a software renderer draws on. Given, the
    // software shortcuts are on (SoftwareShortcuts). Empty (an accelerated
    // renderer): all goes through the renderer.
    using SurfaceSource = SoftwareShortcuts::SurfaceSource;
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
    std::size_t TextRenderCount() const { return textRenders_; }
    std::size_t CachedTextCount() const { return texts_.size(); }
    // For tests: scaled and composed copies kept now, and their bytes.
    std::size_t KeptCopyCount() const { return shortcuts_ ? shortcuts_->KeptCount() : 0; }
    std::size_t KeptCopyBytes() const { return shortcuts_ ? shortcuts_->KeptBytes() : 0; }
    static constexpr std::size_t kKeptBudget = SoftwareShortcuts::kKeptBudget;
    // For tests: how many items the kept pixels of the frame's front hold.
    std::size_t KeptFrontCount() const { return front_.Count(); }
    // For tests: images kept packed, and how many of those have a texture now.
    std::size_t PackedCount() const;
    std::size_t UnpackedCount() const { return unpacked_.size(); }

private:
    struct Image {
        // Null when it could not be loaded (reported once), or while it is
        // packed and not drawn.
        TexturePtr texture;
        // Software renderer: the pixels, when they pack well; the texture is
        // then made (in `format`) only when drawn, and let go again when the
        // kept front holds it, it was not drawn this frame, or another large
        // one is drawn.
        std::optional<PackedPixels> packed;
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        std::uint64_t asked = 0;  // the frame its texture was last asked for
        int width = 0;
        int height = 0;
        bool opaque = false;             // every pixel has full alpha
        std::optional<SDL_Color> solid;  // every pixel is this one colour
        SDL_Rect interior{0, 0, 0, 0};   // opaque throughout (SoftwareShortcuts::InteriorFinder)

        bool Loaded() const { return texture != nullptr || packed.has_value(); }
        std::size_t Bytes() const {
            return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        }
    };
    struct RunTexture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using RunKey = std::tuple<bool, int, std::string>;  // bold, pixel size, text

    // One sprite as placed on the screen this frame.
    struct SpriteDraw {
        Image* image = nullptr;
        Color tint;
        SDL_FRect dst{};
        double angle = 0;  // SDL degrees, clockwise
        bool upright = true;
        bool mirrored = false;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    Image& LoadImage(std::string_view image);
    bool Packable(const SDL_Surface& surface) const;
    // The image's texture, made from its packed pixels if need be.
    SDL_Texture* TextureOf(Image& image);
    // Lets go of the textures of packed images for which `drop` holds.
    template <typename Predicate>
    void LetGoOfPacked(Predicate drop);
    const RunTexture* Run(const TextRun& run, int pixelSize);
    void BeginFrame();
    void EndFrame();
    void DrawOne(const DrawItem& item, const Camera& camera, const Screen& screen);
    void DrawSprite(const DrawItem& item, const Camera& camera, const Screen& screen);
    // Where the sprite goes, or nothing when it draws nothing (transparent,
    // not loaded, empty or off the screen).
    std::optional<SpriteDraw> PlaceSprite(const DrawItem& item, const Camera& camera, const Screen& screen);
    // The speed-ups: a solid fill, a kept copy, a split into blended edges
    // and a copied interior; false when none applies and the plain path draws.
    bool DrawSpriteQuickly(const SpriteDraw& sprite, bool onClearedFrame);
    void DrawSpritePlainly(const SpriteDraw& sprite);
    bool DrawKeptCopy(Image& image, const Color& tint, const SDL_FRect& dst, SDL_BlendMode blend,
                      bool onClearedFrame);
    // Software renderer: `texture`, drawn at its own size, as translucent
    // edges blended and the opaque `interior` copied; false when it may not.
    bool DrawSplit(SDL_Texture* texture, const SDL_Rect& interior, const SDL_FRect& dst, const Color& tint);
    void FillSolid(const Image& image, const Color& tint, const SDL_FRect& dst);
    void DrawText(const DrawItem& item, const Camera& camera, const Screen& screen);
    void DropStaleTextures();
    void DropImages();
    // The frame cache keeps the target after the first `count` items.
    void KeepFront(SDL_Surface* target, std::size_t count);

    SDL_Renderer* renderer_;
    std::shared_ptr<FontCache> fonts_;
    // Null on an accelerated renderer.
    std::unique_ptr<SoftwareShortcuts> shortcuts_;
    std::map<std::string, Image, std::less<>> images_;
    std::vector<Image*> unpacked_;        // packed images whose texture is made now
    std::vector<Uint32> textureFormats_;  // what the renderer takes as it is
    std::uint64_t resourceGeneration_ = 0;
    std::map<RunKey, RunTexture> texts_;
    // Software renderer: the frame's unchanged front.
    KeptFront front_;
    bool drawnThisFrame_ = false;
    std::size_t textRenders_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace pushfold
