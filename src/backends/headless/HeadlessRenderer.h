#pragma once

// Headless stand-in for the renderer: draws nothing per frame and builds the
// last frame's draw list only when a test or a screenshot asks for it. Image sizes come from the files'
// headers (PNG IHDR, SVG width/height), found through the resource loader. A screenshot is a software preview
// of the last list (HeadlessCanvas): rectangles in their tints and bars for text, no decoded art or glyphs.

#include <map>
#include <string>

#include "engine/Renderer.h"

namespace pushfold {

class HeadlessRenderer : public Renderer {
public:
    void Render(const DrawList& list, const Camera& camera, const Screen& screen) override;
    void RenderFrame(const DrawListSource& list, const Camera& camera, const Screen& screen) override;
    Vector2 ImageSize(std::string_view image) override;
    bool SaveScreenshot(const std::string& path) override;

    const DrawList& LastDrawList() const { return source_ ? source_() : last_; }
    int FrameCount() const { return frames_; }

private:
    DrawListSource source_;  // the engine's list, built on demand
    DrawList last_;          // a list handed to Render directly
    Camera camera_;
    Screen screen_;
    int frames_ = 0;
    std::map<std::string, Vector2, std::less<>> sizes_;
};

}  // namespace pushfold
