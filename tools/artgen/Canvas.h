// A supersampled drawing surface for the art generator: shapes go through
// SDL_Renderer's software renderer as triangles at `supersample` times the
// output size, then are box-filtered down, which gives clean antialiased edges
// without a vector library.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Color.h"
#include "backends/sdl/FontLocator.h"

namespace pushfold::artgen {

struct Point {
    float x = 0, y = 0;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    Rect Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    float CenterX() const { return x + w / 2; }
    float CenterY() const { return y + h / 2; }
};

enum class TextRotation { Upright, UpsideDown };

// Opens the two faces once; the canvas asks it for sizes on demand. One per
// thread: a TTF_Font must not render on two threads at once.
class Fonts {
public:
    Fonts();  // throws std::runtime_error when fontconfig finds no usable face
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* Get(FontWeight weight, int pointSize);

private:
    FontFile regular;
    FontFile bold;
    std::map<std::pair<FontWeight, int>, TTF_Font*> open;
};

class Canvas {
public:
    // Coordinates are output pixels, origin top-left, y down.
    Canvas(int width, int height, Fonts& fonts, int supersample = 4);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return outWidth; }
    int height() const { return outHeight; }

    // Polygons must be star-shaped around their centroid (every piece here is).
    void FillPolygon(std::span<const Point> points, Color color);
    void FillPolygon(std::span<const Point> points, Color top, Color bottom);
    void FillRoundedRect(Rect rect, float radius, Color color);
    void FillRoundedRect(Rect rect, float radius, Color top, Color bottom);
    void StrokeRoundedRect(Rect rect, float radius, float lineWidth, Color color);
    void FillEllipse(Rect bounds, Color color);
    void FillEllipse(Rect bounds, Color top, Color bottom);
    void StrokeEllipse(Rect bounds, float lineWidth, Color color);
    void FillCircle(float cx, float cy, float radius, Color color);
    void StrokeCircle(float cx, float cy, float radius, float lineWidth, Color color);
    void FillLine(Point from, Point to, float lineWidth, Color color);  // round caps

    // Limits later drawing to a rectangle (output pixels), until ClearClip.
    void SetClip(Rect rect);
    void ClearClip();

    // Draws text with the centre of its inked area at (cx, cy): glyph boxes
    // carry side bearings and line gaps that would put pips off centre.
    void DrawText(std::string_view utf8, FontWeight weight, int pixelSize, Color color, float cx, float cy,
                  TextRotation rotation = TextRotation::Upright);
    // Width and height of the inked area of the text, in output pixels.
    Rect MeasureInk(std::string_view utf8, FontWeight weight, int pixelSize);

    // Downsamples and writes a PNG; false with `error` set on failure.
    bool SavePng(const std::filesystem::path& path, std::string& error);

    // Outline points of shapes, for callers that build their own polygons.
    static std::vector<Point> RoundedRectPath(Rect rect, float radius);
    static std::vector<Point> EllipsePath(Rect bounds);

private:
    struct InkedText {
        SDL_Surface* surface = nullptr;
        SDL_Rect ink{};  // inked area inside the surface, supersampled pixels
    };
    InkedText RenderInked(std::string_view utf8, FontWeight weight, int pixelSize, Color color);
    void FillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color);
    void Triangles(const std::vector<SDL_Vertex>& vertices);
    SDL_Vertex Vertex(Point p, Color c) const;

    int outWidth;
    int outHeight;
    int scale;
    Fonts& fonts;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace pushfold::artgen
