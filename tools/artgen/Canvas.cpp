#include "Canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace pushfold::artgen {

namespace {

constexpr int kCornerSegments = 24;
constexpr int kEllipseSegments = 160;

Point Centroid(std::span<const Point> points) {
    Point c;
    for (const Point& p : points) {
        c.x += p.x;
        c.y += p.y;
    }
    c.x /= static_cast<float>(points.size());
    c.y /= static_cast<float>(points.size());
    return c;
}

}  // namespace

Fonts::Fonts() {
    auto r = FontLocator::Find(FontWeight::Regular);
    auto b = FontLocator::Find(FontWeight::Bold);
    if (!r || !b) {
        throw std::runtime_error(
            "no Japanese-capable sans font found through fontconfig (sans:lang=ja); install fonts-noto-cjk");
    }
    regular = *r;
    bold = *b;
}

namespace {
// SDL_ttf shares one FreeType library, whose face opening and closing must not
// run concurrently; rendering on separate faces may.
std::mutex faceMutex;
}  // namespace

Fonts::~Fonts() {
    std::lock_guard lock(faceMutex);
    for (auto& [key, font] : open) {
        TTF_CloseFont(font);
    }
}

TTF_Font* Fonts::Get(FontWeight weight, int pointSize) {
    auto key = std::make_pair(weight, pointSize);
    if (auto it = open.find(key); it != open.end()) {
        return it->second;
    }
    const FontFile& file = weight == FontWeight::Bold ? bold : regular;
    std::lock_guard lock(faceMutex);
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pointSize, file.index);
    if (font == nullptr) {
        throw std::runtime_error("cannot open font " + file.path.string() + ": " + TTF_GetError());
    }
    open.emplace(key, font);
    return font;
}

Canvas::Canvas(int width, int height, Fonts& fonts, int supersample)
    : outWidth(width), outHeight(height), scale(supersample), fonts(fonts) {
    target = SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) {
        throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    }
    SDL_FillRect(target, nullptr, 0);
    renderer = SDL_CreateSoftwareRenderer(target);
    if (renderer == nullptr) {
        SDL_FreeSurface(target);
        throw std::runtime_error(std::string("cannot create software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

SDL_Vertex Canvas::Vertex(Point p, Color c) const {
    SDL_Vertex v{};
    v.position = {p.x * static_cast<float>(scale), p.y * static_cast<float>(scale)};
    v.color = {c.r, c.g, c.b, c.a};
    return v;
}

void Canvas::Triangles(const std::vector<SDL_Vertex>& vertices) {
    // One call per triangle: the software renderer merges a pair of triangles
    // in one call into a rectangle fill whenever it takes them for a quad, and
    // gets fan triangles of a diamond wrong that way.
    // Opaque triangles replace what is below, which the software renderer
    // fills far faster than a blend.
    for (size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        bool opaque =
            vertices[i].color.a == 255 && vertices[i + 1].color.a == 255 && vertices[i + 2].color.a == 255;
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, &vertices[i], 3, nullptr, 0);
    }
}

void Canvas::FillPolygon(std::span<const Point> points, Color color) {
    FillPolygon(points, color, color);
}

void Canvas::FillPolygon(std::span<const Point> points, Color top, Color bottom) {
    if (points.size() < 3) {
        return;
    }
    float minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    auto shade = [&](Point p) {
        float t = maxY > minY ? (p.y - minY) / (maxY - minY) : 0.0f;
        return top.Mix(bottom, t);
    };
    Point c = Centroid(points);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size() * 3);
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        v.push_back(Vertex(c, shade(c)));
        v.push_back(Vertex(a, shade(a)));
        v.push_back(Vertex(b, shade(b)));
    }
    Triangles(v);
}

std::vector<Point> Canvas::RoundedRectPath(Rect rect, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    // Corner centres clockwise from top-left (y down), each sweeping 90 degrees.
    const Point centres[4] = {{rect.x + radius, rect.y + radius},
                              {rect.x + rect.w - radius, rect.y + radius},
                              {rect.x + rect.w - radius, rect.y + rect.h - radius},
                              {rect.x + radius, rect.y + rect.h - radius}};
    std::vector<Point> path;
    path.reserve(4 * (kCornerSegments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = start + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / kCornerSegments;
            path.push_back(
                {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    return path;
}

std::vector<Point> Canvas::EllipsePath(Rect b) {
    std::vector<Point> path;
    path.reserve(kEllipseSegments);
    for (int i = 0; i < kEllipseSegments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipseSegments;
        path.push_back({b.CenterX() + b.w / 2 * std::cos(a), b.CenterY() + b.h / 2 * std::sin(a)});
    }
    return path;
}

void Canvas::FillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color) {
    std::vector<SDL_Vertex> v;
    v.reserve(outer.size() * 6);
    for (size_t i = 0; i < outer.size(); ++i) {
        size_t j = (i + 1) % outer.size();
        v.push_back(Vertex(outer[i], color));
        v.push_back(Vertex(outer[j], color));
        v.push_back(Vertex(inner[i], color));
        v.push_back(Vertex(inner[i], color));
        v.push_back(Vertex(outer[j], color));
        v.push_back(Vertex(inner[j], color));
    }
    Triangles(v);
}

void Canvas::FillRoundedRect(Rect rect, float radius, Color color) {
    FillRoundedRect(rect, radius, color, color);
}

void Canvas::FillRoundedRect(Rect rect, float radius, Color top, Color bottom) {
    FillPolygon(RoundedRectPath(rect, radius), top, bottom);
}

void Canvas::StrokeRoundedRect(Rect rect, float radius, float lineWidth, Color color) {
    FillRing(RoundedRectPath(rect, radius),
             RoundedRectPath(rect.Inset(lineWidth), std::max(0.0f, radius - lineWidth)), color);
}

void Canvas::FillEllipse(Rect bounds, Color color) {
    FillEllipse(bounds, color, color);
}

void Canvas::FillEllipse(Rect bounds, Color top, Color bottom) {
    FillPolygon(EllipsePath(bounds), top, bottom);
}

void Canvas::StrokeEllipse(Rect bounds, float lineWidth, Color color) {
    FillRing(EllipsePath(bounds), EllipsePath(bounds.Inset(lineWidth)), color);
}

void Canvas::FillCircle(float cx, float cy, float radius, Color color) {
    FillEllipse({cx - radius, cy - radius, 2 * radius, 2 * radius}, color);
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float lineWidth, Color color) {
    StrokeEllipse({cx - radius, cy - radius, 2 * radius, 2 * radius}, lineWidth, color);
}

void Canvas::FillLine(Point from, Point to, float lineWidth, Color color) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float length = std::hypot(dx, dy);
    if (length <= 0) {
        return;
    }
    float nx = -dy / length * lineWidth / 2, ny = dx / length * lineWidth / 2;
    const Point quad[4] = {{from.x + nx, from.y + ny},
                           {to.x + nx, to.y + ny},
                           {to.x - nx, to.y - ny},
                           {from.x - nx, from.y - ny}};
    FillPolygon(quad, color);
    FillCircle(from.x, from.y, lineWidth / 2, color);
    FillCircle(to.x, to.y, lineWidth / 2, color);
}

void Canvas::SetClip(Rect rect) {
    SDL_Rect clip{static_cast<int>(std::lround(rect.x * static_cast<float>(scale))),
                  static_cast<int>(std::lround(rect.y * static_cast<float>(scale))),
                  static_cast<int>(std::lround(rect.w * static_cast<float>(scale))),
                  static_cast<int>(std::lround(rect.h * static_cast<float>(scale)))};
    SDL_RenderSetClipRect(renderer, &clip);
}

void Canvas::ClearClip() {
    SDL_RenderSetClipRect(renderer, nullptr);
}

Canvas::InkedText Canvas::RenderInked(std::string_view utf8, FontWeight weight, int pixelSize, Color color) {
    TTF_Font* font = fonts.Get(weight, pixelSize * scale);
    std::string text(utf8);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (rendered == nullptr) {
        throw std::runtime_error("cannot render text \"" + text + "\": " + TTF_GetError());
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("cannot convert text surface: ") + SDL_GetError());
    }
    int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) > 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    SDL_UnlockSurface(surface);
    InkedText inked{surface, {0, 0, 0, 0}};
    if (maxX >= 0) {
        inked.ink = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
    return inked;
}

Rect Canvas::MeasureInk(std::string_view utf8, FontWeight weight, int pixelSize) {
    InkedText inked = RenderInked(utf8, weight, pixelSize, palette::white);
    SDL_FreeSurface(inked.surface);
    float s = static_cast<float>(scale);
    return {0, 0, static_cast<float>(inked.ink.w) / s, static_cast<float>(inked.ink.h) / s};
}

void Canvas::DrawText(std::string_view utf8, FontWeight weight, int pixelSize, Color color, float cx,
                      float cy, TextRotation rotation) {
    InkedText inked = RenderInked(utf8, weight, pixelSize, color);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, inked.surface);
    if (texture == nullptr) {
        SDL_FreeSurface(inked.surface);
        throw std::runtime_error(std::string("cannot create text texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, color.a);
    float s = static_cast<float>(scale);
    float w = static_cast<float>(inked.surface->w), h = static_cast<float>(inked.surface->h);
    // Offset of the ink centre from the surface centre; a half turn mirrors it.
    float offX = static_cast<float>(inked.ink.x) + static_cast<float>(inked.ink.w) / 2 - w / 2;
    float offY = static_cast<float>(inked.ink.y) + static_cast<float>(inked.ink.h) / 2 - h / 2;
    double angle = 0;
    if (rotation == TextRotation::UpsideDown) {
        offX = -offX;
        offY = -offY;
        angle = 180;
    }
    SDL_FRect dst{cx * s - offX - w / 2, cy * s - offY - h / 2, w, h};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(inked.surface);
}

bool Canvas::SavePng(const std::filesystem::path& path, std::string& error) {
    std::vector<uint32_t> big(static_cast<size_t>(target->w) * static_cast<size_t>(target->h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, big.data(), target->w * 4) != 0) {
        error = std::string("cannot read pixels: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        error = std::string("cannot create surface: ") + SDL_GetError();
        return false;
    }
    // The software renderer's "blend" leaves premultiplied colour in the
    // target (it started transparent black), so average as premultiplied and
    // divide by alpha once at the end.
    const int n = scale * scale;
    SDL_LockSurface(out);
    for (int y = 0; y < outHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < outWidth; ++x) {
            uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
            for (int j = 0; j < scale; ++j) {
                const uint32_t* src = &big[static_cast<size_t>((y * scale + j) * target->w + x * scale)];
                for (int i = 0; i < scale; ++i) {
                    uint32_t p = src[i];
                    sa += p >> 24;
                    sr += (p >> 16) & 0xFF;
                    sg += (p >> 8) & 0xFF;
                    sb += p & 0xFF;
                }
            }
            uint32_t a = (sa + n / 2) / n;
            auto straight = [&](uint32_t sum) {
                return sa == 0 ? 0u : std::min(255u, (sum * 255 + sa / 2) / sa);
            };
            row[x] = (a << 24) | (straight(sr) << 16) | (straight(sg) << 8) | straight(sb);
        }
    }
    SDL_UnlockSurface(out);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    if (!ok) {
        error = "cannot write " + path.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(out);
    return ok;
}

}  // namespace pushfold::artgen
