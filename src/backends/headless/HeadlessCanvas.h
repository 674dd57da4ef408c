#pragma once

// A software preview of a draw list for headless screenshots: sprites as
// rectangles in their tint (images are not decoded), texts as bars in their
// run colours where the glyphs would be. It shows layout, colour and what
// covers what, not the art itself.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Rect.h"
#include "engine/Screen.h"

namespace pushfold {

class HeadlessCanvas {
public:
    HeadlessCanvas(int width, int height);

    void Draw(const DrawList& list, const Camera& camera, const Screen& screen);
    // RGB, rows from the top.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Uncompressed (stored) PNG; false when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    void FillQuad(const Affine& world, const Rect& local, const Color& color, const Camera& camera,
                  const Screen& screen);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace pushfold
