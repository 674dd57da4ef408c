// Draws sprites and styled text for window and offscreen alike; no shear, no wrapping (SdlDrawer.h).
#include "backends/sdl/SdlDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Resources.h"
#include "engine/TextLabel.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// Above this an em would only make a texture larger than any screen.
constexpr int kMaxTextPixels = 2048;
// Run textures unused this many frames are let go (a counter label makes a
// new one every second).
constexpr std::uint64_t kStaleFrames = 300;
// Images smaller than this stay decoded: packing them saves little.
constexpr std::size_t kPackFrom = 64u << 10;
// Of packed images this large, one texture at a time is made, and none is
// held while another image loads: two large layers need not be decoded
// together to be drawn in turn.
constexpr std::size_t kLargeImage = 512u << 10;

// Where a node's transform puts its origin on screen, and how it turns and
// stretches there. SDL's y runs down and its angles turn clockwise.
struct Placement {
    float x = 0, y = 0;            // origin, SDL pixels
    float scaleX = 1, scaleY = 1;  // world units per local unit along each axis
    float radians = 0;             // counter-clockwise, y up
    bool mirrored = false;
    float pixelsPerUnit = 1;

    double SdlAngle() const { return -radians * 180.0 / std::numbers::pi; }
};

Placement Place(const Affine& world, const Camera& camera, const Screen& screen) {
    Placement p;
    const Vector3 origin = world.Apply({0, 0, 0});
    const Vector2 onScreen = camera.WorldToScreen({origin.x, origin.y}, screen);
    p.x = onScreen.x;
    p.y = static_cast<float>(screen.height) - onScreen.y;
    const Vector3 ex = world.ApplyVector({1, 0, 0});
    const Vector3 ey = world.ApplyVector({0, 1, 0});
    p.scaleX = std::hypot(ex.x, ex.y);
    p.scaleY = std::hypot(ey.x, ey.y);
    p.radians = std::atan2(ex.y, ex.x);
    p.mirrored = ex.x * ey.y - ex.y * ey.x < 0;
    p.pixelsPerUnit = 1.0f / camera.UnitsPerPixel(screen);
    return p;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color Modulation(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void Tint(SDL_Texture* texture, const Color& color) {
    const SDL_Color mod = Modulation(color);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
}

// Also true for a box SDL could not take (infinite or not a number).
bool OffScreen(float x, float y, float w, float h, const Screen& screen) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
        return true;
    }
    const float r = std::hypot(w, h) / 2;
    return x + r < 0 || y + r < 0 || x - r > static_cast<float>(screen.width) ||
           y - r > static_cast<float>(screen.height);
}

// Colour modulation as SDL's blitters do it, so a fill matches the texture.
Uint8 Modulate(Uint8 value, Uint8 by) {
    return static_cast<Uint8>(value * by / 255);
}

// Whether every pixel is opaque, and the one colour all of them share if
// they do (one scan at load, so drawing needs no pixel access). Reads the
// pixels a row at a time as ARGB: a converted copy of a whole full-screen
// image would be one more 3.6 MB at the peak of loading it.
void Inspect(SDL_Surface* loaded, bool& opaque, std::optional<SDL_Color>& solid, SDL_Rect& interior) {
    SurfacePtr converted;
    SDL_Surface* surface = loaded;
    const Uint32 format = loaded->format->format;
    const bool byRow = !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_ISPIXELFORMAT_FOURCC(format) &&
                       !SDL_HasColorKey(loaded) && SDL_BYTESPERPIXEL(format) > 0;
    if (!byRow) {
        // Palettes and colour keys: as SDL converts a whole surface.
        converted.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        surface = converted.get();
        if (surface == nullptr) {
            return;  // drawn blended from the texture, as any image may be
        }
    }
    if (SDL_LockSurface(surface) != 0) {
        return;
    }
    const bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    std::vector<Uint32> buffer(argb ? 0 : static_cast<std::size_t>(surface->w));
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    bool same = true;
    bool allOpaque = true;
    bool read = true;
    Uint32 first = 0;
    SoftwareShortcuts::InteriorFinder finder(surface->w);
    for (int y = 0; y < surface->h && read; ++y) {
        const std::uint8_t* source = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        const Uint32* row = reinterpret_cast<const Uint32*>(source);
        if (!argb) {
            read = SDL_ConvertPixels(surface->w, 1, surface->format->format, source, surface->pitch,
                                     SDL_PIXELFORMAT_ARGB8888, buffer.data(), surface->w * 4) == 0;
            row = buffer.data();
        }
        if (y == 0) {
            first = row[0];
        }
        for (int x = 0; x < surface->w; ++x) {
            same = same && row[x] == first;
            allOpaque = allOpaque && (row[x] >> 24) == 0xff;
        }
        if (read) {
            finder.AddRow(row);
        }
    }
    SDL_UnlockSurface(surface);
    if (!read) {
        return;
    }
    opaque = allOpaque;
    interior = finder.Interior(surface->h);
    if (same) {
        solid = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                          static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
    }
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts, SurfaceSource softwareTarget)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      shortcuts_(softwareTarget ? std::make_unique<SoftwareShortcuts>(renderer, std::move(softwareTarget))
                                : nullptr) {
    SDL_RendererInfo info;
    if (shortcuts_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        textureFormats_.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    }
}

SdlDrawer::~SdlDrawer() = default;

bool SdlDrawer::Packable(const SDL_Surface& surface) const {
    // Only where a texture made from the surface would hold its pixels as
    // they are, so one made from the packed pixels is the same texture: a
    // format with alpha the renderer takes directly, and no colour key.
    const Uint32 format = surface.format->format;
    return shortcuts_ && SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format) &&
           !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) &&
           std::find(textureFormats_.begin(), textureFormats_.end(), format) != textureFormats_.end() &&
           static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 4 >= kPackFrom;
}

SdlDrawer::Image& SdlDrawer::LoadImage(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) {
        return it->second;
    }
    Image image;
    LetGoOfPacked([](const Image& other) { return other.Bytes() >= kLargeImage; });
    try {
        const std::filesystem::path file = Resources::Global().Locate(name, ResourceType::Sprite);
        SurfacePtr surface(IMG_Load(file.c_str()));
        if (surface == nullptr) {
            Log::Error("sprite \"" + std::string(name) + "\": cannot load " + file.string() + ": " +
                       IMG_GetError());
        } else {
            if (surface->w > 0 && surface->h > 0) {
                Inspect(surface.get(), image.opaque, image.solid, image.interior);
            }
            image.width = surface->w;
            image.height = surface->h;
            if (Packable(*surface) && (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface.get()) == 0)) {
                image.packed = PackedPixels::Pack(surface->pixels, surface->w, surface->h, surface->pitch);
                image.format = surface->format->format;
                if (SDL_MUSTLOCK(surface)) {
                    SDL_UnlockSurface(surface.get());
                }
            }
            if (image.packed) {
                return images_.emplace(std::string(name), std::move(image)).first->second;
            }
            image.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            surface.reset();  // the texture holds its own copy
            if (image.texture == nullptr) {
                image.opaque = false;
                image.solid.reset();
                image.interior = {};
                Log::Error("sprite \"" + std::string(name) + "\": " + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(image.texture.get(), SDL_ScaleModeLinear);
            }
        }
    } catch (const std::exception& e) {
        Log::Error("sprite \"" + std::string(name) + "\": " + e.what());
    }
    return images_.emplace(std::string(name), std::move(image)).first->second;
}

SDL_Texture* SdlDrawer::TextureOf(Image& image) {
    image.asked = frame_;
    if (image.texture != nullptr || !image.packed) {
        return image.texture.get();
    }
    if (image.Bytes() >= kLargeImage) {
        LetGoOfPacked(
            [&image](const Image& other) { return &other != &image && other.Bytes() >= kLargeImage; });
    }
    TexturePtr made(
        SDL_CreateTexture(renderer_, image.format, SDL_TEXTUREACCESS_STREAMING, image.width, image.height));
    void* pixels = nullptr;
    int pitch = 0;
    if (made == nullptr || SDL_LockTexture(made.get(), nullptr, &pixels, &pitch) != 0) {
        // Not tried again: the image is drawn no more, as one that failed to load.
        Log::Error("sprite of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " pixels: " + SDL_GetError());
        image.packed.reset();
        return nullptr;
    }
    image.packed->Unpack(pixels, pitch);
    SDL_UnlockTexture(made.get());
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
    image.texture = std::move(made);
    unpacked_.push_back(&image);
    return image.texture.get();
}

template <typename Predicate>
void SdlDrawer::LetGoOfPacked(Predicate drop) {
    // The renderer draws what it queued with a texture before letting it go.
    std::erase_if(unpacked_, [&drop](Image* image) {
        if (!drop(std::as_const(*image))) {
            return false;
        }
        image->texture.reset();
        return true;
    });
}

std::size_t SdlDrawer::PackedCount() const {
    return static_cast<std::size_t>(std::count_if(
        images_.begin(), images_.end(), [](const auto& entry) { return entry.second.packed.has_value(); }));
}

Vector2 SdlDrawer::ImageSize(std::string_view name) {
    const Image& image = LoadImage(name);
    return {static_cast<float>(image.width), static_cast<float>(image.height)};
}

const SdlDrawer::RunTexture* SdlDrawer::Run(const TextRun& run, int pixelSize) {
    RunKey key{run.bold, pixelSize, run.text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    RunTexture made;
    made.lastUsed = frame_;
    if (TTF_Font* font = fonts_->Get(run.bold ? FontWeight::Bold : FontWeight::Regular, pixelSize)) {
        // White glyphs, coloured by the texture's colour modulation, so one
        // texture serves every colour the run may take.
        const SurfacePtr surface(
            TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
        ++textRenders_;
        if (surface == nullptr) {
            Log::Error("text \"" + run.text + "\": " + TTF_GetError());
        } else {
            made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            made.width = surface->w;
            made.height = surface->h;
            if (made.texture != nullptr) {
                SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
            } else {
                // A run wider than the renderer's largest texture, say.
                Log::Error("text \"" + run.text + "\": " + SDL_GetError());
            }
        }
    }
    auto it = texts_.emplace(std::move(key), std::move(made)).first;
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void SdlDrawer::DropStaleTextures() {
    std::erase_if(texts_,
                  [this](const auto& entry) { return entry.second.lastUsed + kStaleFrames < frame_; });
    if (shortcuts_) {
        shortcuts_->DropStale(kStaleFrames);
    }
}

void SdlDrawer::DropImages() {
    if (shortcuts_) {
        shortcuts_->Clear();  // all made from the images about to go
    }
    unpacked_.clear();
    images_.clear();
    front_.Clear();
}

void SdlDrawer::Draw(const DrawList& list, const Camera& camera, const Screen& screen) {
    BeginFrame();
    // On the software renderer, the items at the front that are as they were
    // the frame before are likely to stay so: their pixels are kept, and a
    // frame that starts with them again starts from those pixels.
    SDL_Surface* target =
        shortcuts_ && SDL_GetRenderTarget(renderer_) == nullptr ? shortcuts_->Target() : nullptr;
    const std::size_t same = front_.Same(list, camera, screen, target);
    const std::size_t start = front_.Restore(renderer_, target, same);
    if (start == 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    drawnThisFrame_ = start > 0;
    for (std::size_t i = start; i < list.size(); ++i) {
        if (i == same && same > start) {
            KeepFront(target, same);
        }
        if (shortcuts_) {
            shortcuts_->SetMaking(i >= same);
        }
        DrawOne(list[i], camera, screen);
    }
    if (same == list.size() && same > start) {
        KeepFront(target, same);
    }
    front_.Remember(list, camera, screen, target);
    EndFrame();
}

void SdlDrawer::BeginFrame() {
    ++frame_;
    if (shortcuts_) {
        shortcuts_->BeginFrame(frame_);
    }
    const std::uint64_t generation = Resources::Global().GetGeneration();
    if (generation != resourceGeneration_) {
        // Other roots may resolve the same names to other files.
        DropImages();
        resourceGeneration_ = generation;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::EndFrame() {
    // A packed image not drawn this frame is likely to be drawn from the
    // kept front, or not at all, the next.
    LetGoOfPacked([this](const Image& image) { return image.asked != frame_; });
    if (frame_ % 60 == 0) {
        DropStaleTextures();
    }
}

void SdlDrawer::KeepFront(SDL_Surface* target, std::size_t count) {
    SDL_RenderFlush(renderer_);  // what is queued lands first
    // The front's own copies are not drawn while it is kept; they go before
    // the front's pixels are allocated, so the two are never held together.
    shortcuts_->DropUsedThisFrame();
    LetGoOfPacked([this](const Image& image) { return image.asked == frame_; });
    front_.Keep(renderer_, target, count);
}

void SdlDrawer::DrawOne(const DrawItem& item, const Camera& camera, const Screen& screen) {
    if (item.kind == DrawKind::Sprite) {
        DrawSprite(item, camera, screen);
    } else {
        DrawText(item, camera, screen);
    }
}

void SdlDrawer::DrawSprite(const DrawItem& item, const Camera& camera, const Screen& screen) {
    std::optional<SpriteDraw> sprite = PlaceSprite(item, camera, screen);
    if (!sprite) {
        return;
    }
    const bool onClearedFrame = !drawnThisFrame_;
    drawnThisFrame_ = true;
    if (!DrawSpriteQuickly(*sprite, onClearedFrame)) {
        DrawSpritePlainly(*sprite);
    }
}

std::optional<SdlDrawer::SpriteDraw> SdlDrawer::PlaceSprite(const DrawItem& item, const Camera& camera,
                                                            const Screen& screen) {
    if (item.color.a <= 0 || item.image.empty()) {
        return std::nullopt;
    }
    Image& image = LoadImage(item.image);
    if (!image.Loaded()) {
        return std::nullopt;
    }
    const Placement p = Place(item.world, camera, screen);
    Vector2 size = item.size;
    if (size.x == 0 && size.y == 0) {
        size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    }
    const float w = size.x * p.scaleX * p.pixelsPerUnit;
    const float h = size.y * p.scaleY * p.pixelsPerUnit;
    if (!(w > 0 && h > 0) || OffScreen(p.x, p.y, w, h, screen)) {
        return std::nullopt;
    }
    SpriteDraw sprite{
        &image,     item.color,         {p.x - w / 2, p.y - h / 2, w, h}, p.SdlAngle(), p.radians == 0,
        p.mirrored, SDL_BLENDMODE_BLEND};
    sprite.blend = image.opaque && Channel(item.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    return sprite;
}

bool SdlDrawer::DrawSpriteQuickly(const SpriteDraw& sprite, bool onClearedFrame) {
    Image& image = *sprite.image;
    if (image.solid && sprite.upright) {
        FillSolid(image, sprite.tint, sprite.dst);
        return true;
    }
    if (!sprite.upright || sprite.mirrored || !shortcuts_) {
        return false;
    }
    if (DrawKeptCopy(image, sprite.tint, sprite.dst, sprite.blend, onClearedFrame)) {
        return true;
    }
    if (sprite.blend != SDL_BLENDMODE_BLEND || static_cast<int>(sprite.dst.w) != image.width ||
        static_cast<int>(sprite.dst.h) != image.height) {
        return false;
    }
    SDL_Texture* texture = TextureOf(image);
    return texture != nullptr && DrawSplit(texture, image.interior, sprite.dst, sprite.tint);
}

void SdlDrawer::DrawSpritePlainly(const SpriteDraw& sprite) {
    SDL_Texture* texture = TextureOf(*sprite.image);
    if (texture == nullptr) {
        return;
    }
    Tint(texture, sprite.tint);
    SDL_SetTextureBlendMode(texture, sprite.blend);
    if (sprite.upright && !sprite.mirrored) {
        // The renderer's turning path scales into a scratch surface first.
        SDL_RenderCopyF(renderer_, texture, nullptr, &sprite.dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &sprite.dst, sprite.angle, nullptr,
                          sprite.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

bool SdlDrawer::DrawKeptCopy(Image& image, const Color& tint, const SDL_FRect& dst, SDL_BlendMode blend,
                             bool onClearedFrame) {
    const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
    const bool resized = width != image.width || height != image.height;
    if (width <= 0 || height <= 0 || !(resized || onClearedFrame)) {
        return false;
    }
    // The image's own texture is asked for only when a copy is made from it.
    SDL_Rect interior = image.interior;
    SDL_Texture* copy = nullptr;
    if (resized) {
        copy = shortcuts_->Scaled(
            &image, [this, &image] { return TextureOf(image); }, width, height, &interior);
        if (copy == nullptr) {
            return false;
        }
    }
    const SDL_FRect whole{dst.x, dst.y, static_cast<float>(width), static_cast<float>(height)};
    if (onClearedFrame && blend == SDL_BLENDMODE_BLEND) {
        // First on the frame: what lies under it is the clear black, so the
        // blend's result can be kept and copied.
        const auto source = [this, &image, copy] { return copy != nullptr ? copy : TextureOf(image); };
        if (SDL_Texture* blended = shortcuts_->OnBlack(&image, source, width, height, Modulation(tint))) {
            SDL_RenderCopyF(renderer_, blended, nullptr, &whole);
            return true;
        }
    }
    if (copy == nullptr) {
        return false;
    }
    if (blend == SDL_BLENDMODE_BLEND && DrawSplit(copy, interior, whole, tint)) {
        return true;
    }
    Tint(copy, tint);
    SDL_SetTextureBlendMode(copy, blend);
    SDL_RenderCopyF(renderer_, copy, nullptr, &whole);
    return true;
}

bool SdlDrawer::DrawSplit(SDL_Texture* texture, const SDL_Rect& interior, const SDL_FRect& dst,
                          const Color& tint) {
    // Only where an opaque pixel stays opaque, and the renderer puts the
    // pieces where it would put the whole: at the whole pixel below dst's
    // corner (its own rounding), with no viewport offset or scale.
    if (interior.w <= 0 || interior.h <= 0 || Channel(tint.a) != 255) {
        return false;
    }
    if (!SoftwareShortcuts::Unmoved(renderer_)) {
        return false;
    }
    const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
    const auto x = static_cast<float>(static_cast<int>(dst.x)),
               y = static_cast<float>(static_cast<int>(dst.y));
    Tint(texture, tint);
    const auto piece = [&](int left, int top, int w, int h, SDL_BlendMode mode) {
        if (w <= 0 || h <= 0) {
            return;
        }
        SDL_SetTextureBlendMode(texture, mode);
        const SDL_Rect from{left, top, w, h};
        const SDL_FRect to{x + static_cast<float>(left), y + static_cast<float>(top), static_cast<float>(w),
                           static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, texture, &from, &to);
    };
    const SDL_Rect& in = interior;
    piece(0, 0, width, in.y, SDL_BLENDMODE_BLEND);
    piece(0, in.y + in.h, width, height - in.y - in.h, SDL_BLENDMODE_BLEND);
    piece(0, in.y, in.x, in.h, SDL_BLENDMODE_BLEND);
    piece(in.x + in.w, in.y, width - in.x - in.w, in.h, SDL_BLENDMODE_BLEND);
    piece(in.x, in.y, in.w, in.h, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlDrawer::FillSolid(const Image& image, const Color& tint, const SDL_FRect& dst) {
    const SDL_Color c = *image.solid;
    const Uint8 alpha = Modulate(c.a, Channel(tint.a));
    if (alpha == 0) {
        return;
    }
    const SDL_Color color{Modulate(c.r, Channel(tint.r)), Modulate(c.g, Channel(tint.g)),
                          Modulate(c.b, Channel(tint.b)), alpha};
    if (alpha < 255 && shortcuts_ && shortcuts_->BlendFill(color, dst)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

void SdlDrawer::DrawText(const DrawItem& item, const Camera& camera, const Screen& screen) {
    if (!item.text || item.color.a <= 0) {
        return;
    }
    drawnThisFrame_ = true;
    const Placement p = Place(item.world, camera, screen);
    const float em = item.fontSize * kFontSizeToWorld * p.scaleY * p.pixelsPerUnit;
    if (!(em >= 0.5f) || !std::isfinite(em)) {  // also NaN
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(std::min(em, static_cast<float>(kMaxTextPixels))));
    // From the cache: resizing the shared face every label would cost more
    // than the drawing.
    const std::optional<int> lineSkip = fonts_->LineSkip(pixelSize);
    if (!lineSkip) {
        return;
    }
    // Lay the block out in pixels at the size drawn (y up, origin at the
    // node), then turn and move it with the node.
    const float lineHeight = static_cast<float>(*lineSkip) * item.lineSpacing;
    const float stretch = p.scaleY > 0 ? p.scaleX / p.scaleY : 1.0f;
    struct Piece {
        const RunTexture* texture;
        Color color;
        float x;
    };
    std::vector<std::vector<Piece>> lines(item.text->lines.size());
    std::vector<float> widths(lines.size(), 0.0f);
    float blockWidth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const TextRun& run : item.text->lines[i]) {
            if (run.text.empty()) {
                continue;
            }
            if (const RunTexture* texture = Run(run, pixelSize)) {
                const Color base =
                    run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * item.color.a}
                              : item.color;
                lines[i].push_back({texture, base, widths[i]});
                widths[i] += static_cast<float>(texture->width) * stretch;
            }
        }
        blockWidth = std::max(blockWidth, widths[i]);
    }
    const Rect block =
        TextLabel::PlaceBlock({blockWidth, lineHeight * static_cast<float>(lines.size())}, item.anchor);
    const float c = std::cos(p.radians), s = std::sin(p.radians);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float indent = 0;
        if (item.alignment == TextAlignment::Center) {
            indent = (blockWidth - widths[i]) / 2;
        } else if (item.alignment == TextAlignment::Right) {
            indent = blockWidth - widths[i];
        }
        const float middleY = block.max.y - lineHeight * (static_cast<float>(i) + 0.5f);
        for (const Piece& piece : lines[i]) {
            const float w = static_cast<float>(piece.texture->width) * stretch;
            const float h = static_cast<float>(piece.texture->height);
            const float localX = block.min.x + indent + piece.x + w / 2;
            const float x = p.x + localX * c - middleY * s;
            const float y = p.y - (localX * s + middleY * c);
            if (OffScreen(x, y, w, h, screen)) {
                continue;
            }
            Tint(piece.texture->texture.get(), piece.color);
            const SDL_FRect dst{x - w / 2, y - h / 2, w, h};
            SDL_RenderCopyExF(renderer_, piece.texture->texture.get(), nullptr, &dst, p.SdlAngle(), nullptr,
                              SDL_FLIP_NONE);
        }
    }
}

}  // namespace pushfold
