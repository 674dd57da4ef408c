// Kept copies and table blends for the software renderer, the same pixels quicker (SoftwareShortcuts.h).
#include "backends/sdl/SoftwareShortcuts.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace pushfold {

// Speeds up drawing through a software SDL renderer in two ways: it keeps ready-made textures,
// scaled or already composed over black, and it blends filled rectangles straight into the target
// surface through a lookup table. Scaled and OnBlack search their cache first and make a copy only
// when Steady has seen the same request in this frame or the one before. Keep stores the copy and
// evicts the least recently used ones beyond a byte budget shared by both caches. BlendFill works
// apart from the caches, on a table from FillTable. A null or false result means that nothing was
// drawn or supplied.
void SoftwareShortcuts::InteriorFinder::AddRow(const Uint32* argb) {
    const int width = static_cast<int>(heights_.size());
    int* heights = heights_.data();
    for (int x = 0; x < width; ++x) {
        // Each height counts the opaque pixels in a column that end at this row; one pixel with
        // alpha below 0xff sets it back to 0.
        heights[x] = (argb[x] >> 24) == 0xff ? heights[x] + 1 : 0;
    }
    // The largest rectangle under the histogram of heights, by a stack of
    // rising columns (plain indices: this runs for every row of every copy).
    stack_.resize(heights_.size() + 1);
    int* stack = stack_.data();
    int size = 0;
    for (int x = 0; x <= width; ++x) {
        // The extra column past the end has height 0, which pops whatever is still on the stack,
        // so rectangles touching the right edge are measured too.
        const int height = x < width ? heights[x] : 0;
        // A column is popped once a lower or equal one ends its reach. Heights 2, 3, 1: at x = 2
        // the 3 gives 3 x 1 = 3, then the 2 spans columns 0 and 1 for 4, which beats the last 1 x
        // 3.
        while (size > 0 && heights[stack[size - 1]] >= height) {
            const int top = heights[stack[--size]];
            const int left = size == 0 ? 0 : stack[size - 1] + 1;
            if (top * (x - left) > best_.w * best_.h) {
                best_ = {left, row_ - top + 1, x - left, top};
            }
        }
        stack[size++] = x;
    }
    ++row_;
}

// Gives an empty rectangle unless the best one has at least 4096 pixels and covers half of the
// copy. In a 100 x 100 copy, 80 x 60 = 4800 is too little (9600 < 10000), while 80 x 70 = 5600 is
// enough.
SDL_Rect SoftwareShortcuts::InteriorFinder::Interior(int height) const {
    // Five copies instead of one pay only for a large interior.
    const long area = static_cast<long>(best_.w) * best_.h;
    const long whole = static_cast<long>(heights_.size()) * height;
    return area >= 4096 && area * 2 >= whole ? best_ : SDL_Rect{0, 0, 0, 0};
}

// The target is kept as a callback and asked on each use, because the surface behind it can be
// replaced.
SoftwareShortcuts::SoftwareShortcuts(SDL_Renderer* renderer, SurfaceSource target)
    : renderer_(renderer), target_(std::move(target)) {}

// True when the key was last asked for in this frame or the previous one; the ask is recorded
// either way. A first ask finds the map's default 0, which stands for never. Asked in frame 7, a
// key is steady in frame 8, but not if the next ask comes in frame 9.
template <typename Key>
bool SoftwareShortcuts::Steady(std::map<Key, std::uint64_t>& asked, const Key& key) {
    std::uint64_t& last = asked[key];
    const bool steady = last != 0 && last + 1 >= frame_;
    last = frame_;
    return steady;
}

// Takes ownership of the copy and returns its texture, which stays valid only until the entry is
// dropped. The key must not be in the cache yet, since emplace would then store nothing while the
// bytes were already counted. A copy without a texture is stored too, as the record of a failed
// attempt.
template <typename Key>
SDL_Texture* SoftwareShortcuts::Keep(std::map<Key, KeptCopy>& cache, const Key& key, KeptCopy made) {
    SDL_Texture* texture = made.texture.get();
    keptBytes_ += made.bytes;
    cache.emplace(key, std::move(made));
    KeepWithinBudget(texture);
    return texture;
}

// Each pass erases one entry or returns, so the loop ends. Entries of 0 bytes are passed over:
// erasing them frees nothing and would lose the record of a failure.
void SoftwareShortcuts::KeepWithinBudget(const SDL_Texture* justMade) {
    while (keptBytes_ > kKeptBudget) {
        // The least recently used of both caches, never the copy just made.
        auto oldest = scaled_.end();
        auto oldestComposed = composed_.end();
        std::uint64_t when = UINT64_MAX;
        for (auto it = scaled_.begin(); it != scaled_.end(); ++it) {
            if (it->second.texture.get() != justMade && it->second.bytes > 0 && it->second.lastUsed < when) {
                when = it->second.lastUsed;
                oldest = it;
            }
        }
        // The scan goes on with the same `when`, so a composed copy is chosen only if strictly
        // older than the best scaled one; on a tie the scaled copy goes.
        for (auto it = composed_.begin(); it != composed_.end(); ++it) {
            if (it->second.texture.get() != justMade && it->second.bytes > 0 && it->second.lastUsed < when) {
                when = it->second.lastUsed;
                oldestComposed = it;
                oldest = scaled_.end();
            }
        }
        if (oldestComposed != composed_.end()) {
            keptBytes_ -= oldestComposed->second.bytes;
            composed_.erase(oldestComposed);
        } else if (oldest != scaled_.end()) {
            keptBytes_ -= oldest->second.bytes;
            scaled_.erase(oldest);
        } else {
            return;  // only the new copy is left: it may stay alone over budget
        }
    }
}

// Returns the image at this size without any tint, or null when there is no copy to use. On null,
// *interior may be left unwritten.
SDL_Texture* SoftwareShortcuts::Scaled(const void* id, const Source& source, int width, int height,
                                       SDL_Rect* interior) {
    const ScaledKey key{id, width, height};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        if (interior != nullptr) {
            *interior = it->second.interior;
        }
        return it->second.texture.get();
    }
    // While making_ is off the ask is not even recorded, because the test stops before Steady.
    if (!making_ || !Steady(scaledAsked_, key)) {
        return nullptr;
    }
    SDL_Texture* image = source();
    // Nothing is kept here, so a source that has no image yet is asked again next time.
    if (image == nullptr) {
        return nullptr;
    }
    KeptCopy made;
    made.lastUsed = frame_;
    // In the image's own format: the blend that follows differs by format.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(image, &format, nullptr, nullptr, nullptr);
    made.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (made.texture != nullptr) {
        if (SDL_SetRenderTarget(renderer_, made.texture.get()) == 0) {
            // The image may still carry the tint of an earlier draw, which must not end up in the
            // copy. Without blending, its alpha is written as it is instead of being mixed with
            // the new texture's undefined contents. These settings stay on the image afterwards.
            SDL_SetTextureColorMod(image, 255, 255, 255);
            SDL_SetTextureAlphaMod(image, 255);
            SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
            const bool copied = SDL_RenderCopy(renderer_, image, nullptr, nullptr) == 0;
            if (copied) {
                // Read back a band of rows at a time for the opaque interior.
                InteriorFinder finder(width);
                // The buffer holds at most 64 rows: a copy 150 high is read as bands of 64, 64 and
                // 22.
                std::vector<Uint32> rows(static_cast<std::size_t>(width) * 64);
                for (int y = 0; y < height; y += 64) {
                    const SDL_Rect band{0, y, width, std::min(64, height - y)};
                    // This reads from the current render target, so it has to happen before the
                    // target is set back below.
                    if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, rows.data(),
                                             width * 4) != 0) {
                        finder = InteriorFinder(width);  // unknown: nothing is copied unblended
                        break;
                    }
                    for (int r = 0; r < band.h; ++r) {
                        finder.AddRow(rows.data() +
                                      static_cast<std::size_t>(r) * static_cast<std::size_t>(width));
                    }
                }
                made.interior = finder.Interior(height);
            }
            SDL_SetRenderTarget(renderer_, nullptr);
            if (copied) {
                SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
                // Counted at four bytes a pixel: a 200 x 100 copy takes 80,000 bytes of the
                // budget.
                made.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
                if (interior != nullptr) {
                    *interior = made.interior;
                }
                return Keep(scaled_, key, std::move(made));
            }
        }
        made.texture.reset();
    }
    // The failure is kept as a null texture of 0 bytes. Later asks find it and return null at
    // once, without another attempt, until the entry is dropped.
    return Keep(scaled_, key, std::move(made));
}

// Returns the image tinted by `mod` and laid over opaque black, in the screen's own pixel format.
// The tint is part of the pixels, so each tint needs a copy of its own.
SDL_Texture* SoftwareShortcuts::OnBlack(const void* id, const Source& from, int width, int height,
                                        SDL_Color mod) {
    SDL_Surface* screen = target_();
    if (screen == nullptr) {
        return nullptr;
    }
    // A tint of r 255, g 0, b 0, a 128 packs to 0xff000080. The surface format is in the key as
    // well, so a copy made for a surface of another format is not reused.
    const Uint32 packed = static_cast<Uint32>(mod.r) << 24 | static_cast<Uint32>(mod.g) << 16 |
                          static_cast<Uint32>(mod.b) << 8 | mod.a;
    const ComposedKey key{id, width, height, packed, screen->format->format};
    if (auto it = composed_.find(key); it != composed_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    if (!making_ || !Steady(composedAsked_, key)) {
        return nullptr;
    }
    SDL_Texture* source = from();
    if (source == nullptr) {
        return nullptr;
    }
    // Drawn as the frame would draw it, on a clear of the screen's format.
    KeptCopy made;
    made.lastUsed = frame_;
    made.texture.reset(
        SDL_CreateTexture(renderer_, screen->format->format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (made.texture != nullptr) {
        if (SDL_SetRenderTarget(renderer_, made.texture.get()) == 0) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_SetTextureColorMod(source, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(source, mod.a);
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
            const bool drawn = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
            SDL_SetRenderTarget(renderer_, nullptr);
            if (drawn) {
                // The black is already mixed in, so drawing the copy can replace pixels instead of
                // blending them.
                SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_NONE);
                made.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
                return Keep(composed_, key, std::move(made));
            }
        }
        made.texture.reset();
    }
    return Keep(composed_, key, std::move(made));
}

// Builds one 256-entry table per channel for this format and colour. That works because a
// channel's blended value depends only on its old value and the colour, not on the other channels.
bool SoftwareShortcuts::FillTable(const SDL_PixelFormat& format, const SDL_Color& color) {
    // Ask the renderer what it makes of every value, on a strip of the same
    // format: the table is then right by construction.
    const SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, format.format));
    // Declared after the strip so that it is destroyed first, as it draws on the strip's pixels.
    const RendererPtr probe(strip != nullptr ? SDL_CreateSoftwareRenderer(strip.get()) : nullptr);
    if (probe == nullptr) {
        return false;
    }
    auto* pixels = static_cast<Uint32*>(strip->pixels);
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<Uint8>(i);
        // Pixel 200 holds 200 in all its channels, so its red after the fill is what a red of 200
        // becomes, and goes to channel[0][200].
        pixels[i] = SDL_MapRGBA(strip->format, v, v, v, v);
    }
    SDL_SetRenderDrawBlendMode(probe.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(probe.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(probe.get(), nullptr);
    // The fill is only queued until this flush; read earlier, the pixels would still hold their
    // old values.
    SDL_RenderFlush(probe.get());
    for (int i = 0; i < 256; ++i) {
        SDL_Color out{};
        SDL_GetRGBA(pixels[i], strip->format, &out.r, &out.g, &out.b, &out.a);
        blendTable_.channel[0][static_cast<std::size_t>(i)] = out.r;
        blendTable_.channel[1][static_cast<std::size_t>(i)] = out.g;
        blendTable_.channel[2][static_cast<std::size_t>(i)] = out.b;
        blendTable_.channel[3][static_cast<std::size_t>(i)] = out.a;
    }
    // The format and colour are set last, so a failure above leaves the previous table and its key
    // matching.
    blendTable_.format = format.format;
    blendTable_.color = color;
    return true;
}

// Returns true when the fill is dealt with, including when clipping leaves nothing to draw, and
// false when the caller has to draw it another way. It writes to the surface directly, so it
// declines when a texture is the render target.
bool SoftwareShortcuts::BlendFill(const SDL_Color& color, const SDL_FRect& dst) {
    SDL_Surface* surface = target_();
    if (surface == nullptr || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    const SDL_PixelFormat* f = surface->format;
    const auto byte = [](Uint32 mask, Uint8 shift) { return mask == 0xffu << shift; };
    // Each channel must fill a whole byte, as the tables have 256 entries. A red mask of
    // 0x00ff0000 with shift 16 passes; 16-bit and 10-bit-per-channel formats do not.
    if (f->BytesPerPixel != 4 || !byte(f->Rmask, f->Rshift) || !byte(f->Gmask, f->Gshift) ||
        !byte(f->Bmask, f->Bshift) || (f->Amask != 0 && !byte(f->Amask, f->Ashift))) {
        return false;
    }
    // The rectangle is used as surface pixels as it stands, with no viewport offset or scale
    // applied.
    if (!Unmoved(renderer_)) {
        return false;
    }
    // A reference, so that a refill by FillTable just below is seen through it.
    const BlendTable& table = blendTable_;
    if ((table.format != f->format || table.color.r != color.r || table.color.g != color.g ||
         table.color.b != color.b || table.color.a != color.a) &&
        !FillTable(*f, color)) {
        return false;
    }
    // The renderer's own rounding of a float rectangle to pixels.
    SDL_Rect rect{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                  std::max(static_cast<int>(dst.h), 1)};
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip, whole = bounds;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&clip, &whole, &bounds)) {
            return true;
        }
    }
    SDL_Rect area;
    // Earlier draws are queued: they land first.
    SDL_RenderFlush(renderer_);
    // Cutting the rectangle to the surface and clip keeps every row and column written below
    // inside the pixel buffer.
    if (!SDL_IntersectRect(&rect, &bounds, &area)) {
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    const auto& lut = table.channel;
    // The shifts come in either as compile-time constants or as plain ints, so one loop body
    // serves both the usual layout and the others.
    const auto blendRows = [&](auto shifts) {
        const auto [r, g, b, a, hasAlpha] = shifts;
        for (int y = area.y; y < area.y + area.h; ++y) {
            // The pitch is in bytes and may exceed the row's pixels, so the row is found by bytes
            // before area.x is added in pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                        area.x;
            for (int x = 0; x < area.w; ++x) {
                const Uint32 p = row[x];
                Uint32 out = static_cast<Uint32>(lut[0][(p >> r) & 0xff]) << r |
                             static_cast<Uint32>(lut[1][(p >> g) & 0xff]) << g |
                             static_cast<Uint32>(lut[2][(p >> b) & 0xff]) << b;
                // Without an alpha channel the spare byte is carried over unchanged.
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

// Applies the test to both caches and takes each dropped copy's bytes off keptBytes_ before its
// entry goes, which keeps the total equal to what is stored.
template <typename Predicate>
void SoftwareShortcuts::DropCopiesIf(Predicate drop) {
    const auto from = [this, &drop](auto& cache) {
        std::erase_if(cache, [this, &drop](const auto& entry) {
            const bool dropped = drop(entry.second);
            if (dropped) {
                keptBytes_ -= entry.second.bytes;
            }
            return dropped;
        });
    };
    from(scaled_);
    from(composed_);
}

bool SoftwareShortcuts::Unmoved(SDL_Renderer* renderer) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    return viewport.x == 0 && viewport.y == 0 && scaleX == 1 && scaleY == 1;
}

// With `frames` at 60, a copy last used in frame 100 survives frame 160 and goes in frame 161.
// Adding instead of subtracting avoids unsigned wrap-around while frame_ is still small.
void SoftwareShortcuts::DropStale(std::uint64_t frames) {
    DropCopiesIf([this, frames](const KeptCopy& copy) { return copy.lastUsed + frames < frame_; });
    const auto forget = [this](auto& asked) {
        // These are just the asks that Steady would no longer count, so forgetting them changes
        // none of its answers.
        std::erase_if(asked, [this](const auto& entry) { return entry.second + 1 < frame_; });
    };
    forget(scaledAsked_);
    forget(composedAsked_);
}

// Failures recorded or met in this frame go too, so they can be tried again. The ask records stay:
// a copy made in this frame can be remade at the next ask, while an older one must first prove
// steady again, since cache hits do not refresh its record.
void SoftwareShortcuts::DropUsedThisFrame() {
    DropCopiesIf([this](const KeptCopy& copy) { return copy.lastUsed == frame_; });
}

// The byte total has to be zeroed along with the caches, or the budget would go on counting copies
// that are gone.
void SoftwareShortcuts::Clear() {
    scaled_.clear();
    composed_.clear();
    scaledAsked_.clear();
    composedAsked_.clear();
    keptBytes_ = 0;
}

}  // namespace pushfold
