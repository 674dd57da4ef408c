// Draws sprites and styled text for window and offscreen alike; no shear, no wrapping (SdlDrawer.h).
#include "backends/sdl/SdlDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

void Tint(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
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
// they do (one scan at load, so drawing needs no pixel access).
void Inspect(SDL_Surface* loaded, bool& opaque, std::optional<SDL_Color>& solid) {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (surface == nullptr) {
        return;  // drawn blended from the texture, as any image may be
    }
    if (SDL_LockSurface(surface) == 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        const auto first = *reinterpret_cast<const Uint32*>(bytes);
        bool same = true;
        bool allOpaque = true;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                same = same && row[x] == first;
                allOpaque = allOpaque && (row[x] >> 24) == 0xff;
            }
        }
        opaque = allOpaque;
        if (same) {
            solid = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                              static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts, SurfaceSource softwareTarget)
    : renderer(renderer), fonts(std::move(fonts)), softwareTarget(std::move(softwareTarget)) {}

SdlDrawer::~SdlDrawer() {
    DropImages();
    for (auto& [key, run] : texts) {
        if (run.texture != nullptr) {
            SDL_DestroyTexture(run.texture);
        }
    }
}

const SdlDrawer::Image& SdlDrawer::LoadImage(std::string_view name) {
    if (auto it = images.find(name); it != images.end()) {
        return it->second;
    }
    Image image;
    try {
        const std::filesystem::path file = Resources::Global().Locate(name, ResourceType::Sprite);
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (surface == nullptr) {
            Log::Error("sprite \"" + std::string(name) + "\": cannot load " + file.string() + ": " +
                       IMG_GetError());
        } else {
            image.texture = SDL_CreateTextureFromSurface(renderer, surface);
            image.width = surface->w;
            image.height = surface->h;
            if (image.texture != nullptr && surface->w > 0 && surface->h > 0) {
                Inspect(surface, image.opaque, image.solid);
            }
            SDL_FreeSurface(surface);
            if (image.texture == nullptr) {
                Log::Error("sprite \"" + std::string(name) + "\": " + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
            }
        }
    } catch (const std::exception& e) {
        Log::Error("sprite \"" + std::string(name) + "\": " + e.what());
    }
    return images.emplace(std::string(name), image).first->second;
}

Vector2 SdlDrawer::ImageSize(std::string_view name) {
    const Image& image = LoadImage(name);
    return {static_cast<float>(image.width), static_cast<float>(image.height)};
}

const SdlDrawer::RunTexture* SdlDrawer::Run(const TextRun& run, int pixelSize) {
    RunKey key{run.bold, pixelSize, run.text};
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    RunTexture made;
    made.lastUsed = frame;
    if (TTF_Font* font = fonts->Get(run.bold ? FontWeight::Bold : FontWeight::Regular, pixelSize)) {
        // White glyphs, coloured by the texture's colour modulation, so one
        // texture serves every colour the run may take.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        ++textRenders;
        if (surface == nullptr) {
            Log::Error("text \"" + run.text + "\": " + TTF_GetError());
        } else {
            made.texture = SDL_CreateTextureFromSurface(renderer, surface);
            made.width = surface->w;
            made.height = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture != nullptr) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            } else {
                // A run wider than the renderer's largest texture, say.
                Log::Error("text \"" + run.text + "\": " + SDL_GetError());
            }
        }
    }
    auto it = texts.emplace(std::move(key), made).first;
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void SdlDrawer::DropStaleTextures() {
    const auto drop = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastUsed + kStaleFrames < frame) {
                if (it->second.texture != nullptr) {
                    SDL_DestroyTexture(it->second.texture);
                }
                if constexpr (requires { it->second.bytes; }) {
                    keptBytes -= it->second.bytes;
                }
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(texts);
    drop(scaled);
    drop(composed);
    const auto forget = [this](auto& asked) {
        std::erase_if(asked, [this](const auto& entry) { return entry.second + 1 < frame; });
    };
    forget(scaledAsked);
    forget(composedAsked);
}

void SdlDrawer::DropImages() {
    for (auto& [key, copy] : scaled) {
        if (copy.texture != nullptr) {
            SDL_DestroyTexture(copy.texture);
        }
    }
    for (auto& [key, copy] : composed) {
        if (copy.texture != nullptr) {
            SDL_DestroyTexture(copy.texture);
        }
    }
    scaled.clear();  // all keyed by the images about to go
    composed.clear();
    scaledAsked.clear();
    composedAsked.clear();
    keptBytes = 0;
    for (auto& [name, image] : images) {
        if (image.texture != nullptr) {
            SDL_DestroyTexture(image.texture);
        }
    }
    images.clear();
}

template <typename Key>
bool SdlDrawer::Steady(std::map<Key, std::uint64_t>& asked, const Key& key) {
    std::uint64_t& last = asked[key];
    const bool steady = last != 0 && last + 1 >= frame;
    last = frame;
    return steady;
}

template <typename Key>
SDL_Texture* SdlDrawer::Keep(std::map<Key, KeptCopy>& cache, const Key& key, KeptCopy made) {
    SDL_Texture* texture = cache.emplace(key, made).first->second.texture;
    keptBytes += made.bytes;
    KeepWithinBudget(texture);
    return texture;
}

void SdlDrawer::KeepWithinBudget(const SDL_Texture* justMade) {
    while (keptBytes > kKeptBudget) {
        // The least recently used of both caches, never the copy just made.
        auto oldest = scaled.end();
        auto oldestComposed = composed.end();
        std::uint64_t when = UINT64_MAX;
        for (auto it = scaled.begin(); it != scaled.end(); ++it) {
            if (it->second.texture != justMade && it->second.bytes > 0 && it->second.lastUsed < when) {
                when = it->second.lastUsed;
                oldest = it;
            }
        }
        for (auto it = composed.begin(); it != composed.end(); ++it) {
            if (it->second.texture != justMade && it->second.bytes > 0 && it->second.lastUsed < when) {
                when = it->second.lastUsed;
                oldestComposed = it;
                oldest = scaled.end();
            }
        }
        KeptCopy* victim = oldestComposed != composed.end() ? &oldestComposed->second
                           : oldest != scaled.end()         ? &oldest->second
                                                            : nullptr;
        if (victim == nullptr) {
            return;  // only the new copy is left: it may stay alone over budget
        }
        SDL_DestroyTexture(victim->texture);
        keptBytes -= victim->bytes;
        if (oldestComposed != composed.end()) {
            composed.erase(oldestComposed);
        } else {
            scaled.erase(oldest);
        }
    }
}

SDL_Texture* SdlDrawer::Scaled(const Image& image, int width, int height) {
    const ScaledKey key{&image, width, height};
    if (auto it = scaled.find(key); it != scaled.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    if (!Steady(scaledAsked, key)) {
        return nullptr;
    }
    // Filtered once into a texture of the size drawn, as the renderer filters
    // each frame into its scratch surface before blending.
    KeptCopy made;
    made.lastUsed = frame;
    // In the image's own format: the blend that follows differs by format.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(image.texture, &format, nullptr, nullptr, nullptr);
    made.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (made.texture != nullptr) {
        if (SDL_SetRenderTarget(renderer, made.texture) == 0) {
            SDL_SetTextureColorMod(image.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(image.texture, 255);
            SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
            const bool copied = SDL_RenderCopy(renderer, image.texture, nullptr, nullptr) == 0;
            SDL_SetRenderTarget(renderer, nullptr);
            if (copied) {
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
                made.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
                return Keep(scaled, key, made);
            }
        }
        SDL_DestroyTexture(made.texture);
        made.texture = nullptr;
    }
    return Keep(scaled, key, made);
}

void SdlDrawer::Draw(const DrawList& list, const Camera& camera, const Screen& screen) {
    ++frame;
    const std::uint64_t generation = Resources::Global().GetGeneration();
    if (generation != resourceGeneration) {
        // Other roots may resolve the same names to other files.
        DropImages();
        resourceGeneration = generation;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // The design area only: what lies beyond it stays behind black bars.
    const Rect view = camera.Viewport(screen);
    const int left = static_cast<int>(std::lround(std::max(view.min.x, 0.0f)));
    const int right = static_cast<int>(std::lround(std::min(view.max.x, static_cast<float>(screen.width))));
    const int bottom = static_cast<int>(std::lround(std::max(view.min.y, 0.0f)));
    const int top = static_cast<int>(std::lround(std::min(view.max.y, static_cast<float>(screen.height))));
    if (left > 0 || bottom > 0 || right < screen.width || top < screen.height) {
        const SDL_Rect clip{left, screen.height - top, std::max(right - left, 1), std::max(top - bottom, 1)};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    drawnThisFrame = false;
    for (const DrawItem& item : list) {
        if (item.kind == DrawKind::Sprite) {
            DrawSprite(item, camera, screen);
        } else {
            DrawText(item, camera, screen);
        }
    }
    if (frame % 60 == 0) {
        DropStaleTextures();
    }
}

SDL_Texture* SdlDrawer::OnBlack(const Image& image, SDL_Texture* source, int width, int height,
                                const Color& tint) {
    SDL_Surface* screen = softwareTarget();
    if (screen == nullptr) {
        return nullptr;
    }
    const Uint32 packed = static_cast<Uint32>(Channel(tint.r)) << 24 |
                          static_cast<Uint32>(Channel(tint.g)) << 16 |
                          static_cast<Uint32>(Channel(tint.b)) << 8 | Channel(tint.a);
    const ComposedKey key{&image, width, height, packed, screen->format->format};
    if (auto it = composed.find(key); it != composed.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    if (!Steady(composedAsked, key)) {
        return nullptr;
    }
    // Drawn as the frame would draw it, on a clear of the screen's format.
    KeptCopy made;
    made.lastUsed = frame;
    made.texture =
        SDL_CreateTexture(renderer, screen->format->format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (made.texture != nullptr) {
        if (SDL_SetRenderTarget(renderer, made.texture) == 0) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            Tint(source, tint);
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
            const bool drawn = SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
            SDL_SetRenderTarget(renderer, nullptr);
            if (drawn) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_NONE);
                made.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
                return Keep(composed, key, made);
            }
        }
        SDL_DestroyTexture(made.texture);
        made.texture = nullptr;
    }
    return Keep(composed, key, made);
}

void SdlDrawer::DrawSprite(const DrawItem& item, const Camera& camera, const Screen& screen) {
    if (item.color.a <= 0 || item.image.empty()) {
        return;
    }
    const Image& image = LoadImage(item.image);
    if (image.texture == nullptr) {
        return;
    }
    const Placement p = Place(item.world, camera, screen);
    Vector2 size = item.size;
    if (size.x == 0 && size.y == 0) {
        size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    }
    const float w = size.x * p.scaleX * p.pixelsPerUnit;
    const float h = size.y * p.scaleY * p.pixelsPerUnit;
    if (!(w > 0 && h > 0) || OffScreen(p.x, p.y, w, h, screen)) {
        return;
    }
    const SDL_FRect dst{p.x - w / 2, p.y - h / 2, w, h};
    const bool upright = p.radians == 0;
    const bool onClearedFrame = !drawnThisFrame;
    drawnThisFrame = true;
    if (image.solid && upright) {
        FillSolid(image, item.color, dst);
        return;
    }
    const SDL_BlendMode blend =
        image.opaque && Channel(item.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const int pixelsWide = static_cast<int>(dst.w), pixelsHigh = static_cast<int>(dst.h);
    if (upright && !p.mirrored && softwareTarget && pixelsWide > 0 && pixelsHigh > 0 &&
        (pixelsWide != image.width || pixelsHigh != image.height || onClearedFrame)) {
        SDL_Texture* copy = pixelsWide != image.width || pixelsHigh != image.height
                                ? Scaled(image, pixelsWide, pixelsHigh)
                                : image.texture;
        if (copy != nullptr && onClearedFrame && blend == SDL_BLENDMODE_BLEND) {
            // First on the frame: what lies under it is the clear black, so
            // the blend's result can be kept and copied.
            if (SDL_Texture* blended = OnBlack(image, copy, pixelsWide, pixelsHigh, item.color)) {
                const SDL_FRect whole{dst.x, dst.y, static_cast<float>(pixelsWide),
                                      static_cast<float>(pixelsHigh)};
                SDL_RenderCopyF(renderer, blended, nullptr, &whole);
                return;
            }
        }
        if (copy != nullptr && copy != image.texture) {
            Tint(copy, item.color);
            SDL_SetTextureBlendMode(copy, blend);
            const SDL_FRect whole{dst.x, dst.y, static_cast<float>(pixelsWide),
                                  static_cast<float>(pixelsHigh)};
            SDL_RenderCopyF(renderer, copy, nullptr, &whole);
            return;
        }
    }
    Tint(image.texture, item.color);
    SDL_SetTextureBlendMode(image.texture, blend);
    if (upright && !p.mirrored) {
        // The renderer's turning path scales into a scratch surface first.
        SDL_RenderCopyF(renderer, image.texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer, image.texture, nullptr, &dst, p.SdlAngle(), nullptr,
                          p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

void SdlDrawer::FillSolid(const Image& image, const Color& tint, const SDL_FRect& dst) {
    const SDL_Color c = *image.solid;
    const Uint8 alpha = Modulate(c.a, Channel(tint.a));
    if (alpha == 0) {
        return;
    }
    const SDL_Color color{Modulate(c.r, Channel(tint.r)), Modulate(c.g, Channel(tint.g)),
                          Modulate(c.b, Channel(tint.b)), alpha};
    if (alpha < 255 && BlendByTable(color, dst)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &dst);
}

bool SdlDrawer::BlendByTable(const SDL_Color& color, const SDL_FRect& dst) {
    SDL_Surface* surface = softwareTarget ? softwareTarget() : nullptr;
    if (surface == nullptr || SDL_GetRenderTarget(renderer) != nullptr) {
        return false;
    }
    const SDL_PixelFormat* f = surface->format;
    const auto byte = [](Uint32 mask, Uint8 shift) { return mask == 0xffu << shift; };
    if (f->BytesPerPixel != 4 || !byte(f->Rmask, f->Rshift) || !byte(f->Gmask, f->Gshift) ||
        !byte(f->Bmask, f->Bshift) || (f->Amask != 0 && !byte(f->Amask, f->Ashift))) {
        return false;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) {
        return false;
    }
    const BlendTable& table = blendTable;
    if (table.format != f->format || table.color.r != color.r || table.color.g != color.g ||
        table.color.b != color.b || table.color.a != color.a) {
        // Ask the renderer what it makes of every value, on a strip of the
        // same format: the table is then right by construction.
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, f->format);
        SDL_Renderer* probe = strip != nullptr ? SDL_CreateSoftwareRenderer(strip) : nullptr;
        if (probe == nullptr) {
            SDL_FreeSurface(strip);
            return false;
        }
        auto* pixels = static_cast<Uint32*>(strip->pixels);
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<Uint8>(i);
            pixels[i] = SDL_MapRGBA(strip->format, v, v, v, v);
        }
        SDL_SetRenderDrawBlendMode(probe, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(probe, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(probe, nullptr);
        SDL_RenderFlush(probe);
        for (int i = 0; i < 256; ++i) {
            SDL_Color out{};
            SDL_GetRGBA(pixels[i], strip->format, &out.r, &out.g, &out.b, &out.a);
            blendTable.channel[0][static_cast<std::size_t>(i)] = out.r;
            blendTable.channel[1][static_cast<std::size_t>(i)] = out.g;
            blendTable.channel[2][static_cast<std::size_t>(i)] = out.b;
            blendTable.channel[3][static_cast<std::size_t>(i)] = out.a;
        }
        SDL_DestroyRenderer(probe);
        SDL_FreeSurface(strip);
        blendTable.format = f->format;
        blendTable.color = color;
    }
    // The renderer's own rounding of a float rectangle to pixels.
    SDL_Rect rect{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                  std::max(static_cast<int>(dst.h), 1)};
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip, whole = bounds;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&clip, &whole, &bounds)) {
            return true;
        }
    }
    SDL_Rect area;
    // Earlier draws are queued: they land first.
    SDL_RenderFlush(renderer);
    if (!SDL_IntersectRect(&rect, &bounds, &area)) {
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    const auto& lut = table.channel;
    const auto blendRows = [&](auto shifts) {
        const auto [r, g, b, a, hasAlpha] = shifts;
        for (int y = area.y; y < area.y + area.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                        area.x;
            for (int x = 0; x < area.w; ++x) {
                const Uint32 p = row[x];
                Uint32 out = static_cast<Uint32>(lut[0][(p >> r) & 0xff]) << r |
                             static_cast<Uint32>(lut[1][(p >> g) & 0xff]) << g |
                             static_cast<Uint32>(lut[2][(p >> b) & 0xff]) << b;
                out |= hasAlpha ? static_cast<Uint32>(lut[3][(p >> a) & 0xff]) << a : p & (0xffu << a);
                row[x] = out;
            }
        }
    };
    if (f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0 && (f->Amask == 0 || f->Ashift == 24)) {
        // The usual layout (ARGB or XRGB) with shifts the compiler can fold.
        if (f->Amask != 0) {
            blendRows(std::tuple{std::integral_constant<int, 16>{}, std::integral_constant<int, 8>{},
                                 std::integral_constant<int, 0>{}, std::integral_constant<int, 24>{},
                                 std::true_type{}});
        } else {
            blendRows(std::tuple{std::integral_constant<int, 16>{}, std::integral_constant<int, 8>{},
                                 std::integral_constant<int, 0>{}, std::integral_constant<int, 24>{},
                                 std::false_type{}});
        }
    } else {
        // The fourth byte is whichever the three colours leave free.
        const int spare = 48 - f->Rshift - f->Gshift - f->Bshift;
        blendRows(std::tuple{static_cast<int>(f->Rshift), static_cast<int>(f->Gshift),
                             static_cast<int>(f->Bshift), spare, f->Amask != 0});
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return true;
}

void SdlDrawer::DrawText(const DrawItem& item, const Camera& camera, const Screen& screen) {
    if (!item.text || item.color.a <= 0) {
        return;
    }
    drawnThisFrame = true;
    const Placement p = Place(item.world, camera, screen);
    const float em = item.fontSize * kFontSizeToWorld * p.scaleY * p.pixelsPerUnit;
    if (!(em >= 0.5f) || !std::isfinite(em)) {  // also NaN
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(std::min(em, static_cast<float>(kMaxTextPixels))));
    // From the cache: resizing the shared face every label would cost more
    // than the drawing.
    const std::optional<int> lineSkip = fonts->LineSkip(pixelSize);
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
            Tint(piece.texture->texture, piece.color);
            const SDL_FRect dst{x - w / 2, y - h / 2, w, h};
            SDL_RenderCopyExF(renderer, piece.texture->texture, nullptr, &dst, p.SdlAngle(), nullptr,
                              SDL_FLIP_NONE);
        }
    }
}

}  // namespace pushfold
