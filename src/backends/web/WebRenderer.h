// The engine's draw list on the page's canvas, through its 2D context.
// Implements: sprites as browser-decoded images under the node's full
// transform (rotation, mirroring and shear included), tinted through kept
// tinted copies; text runs drawn with the shipped font, laid out as the
// desktop lays them out (the same measurer gives the widths); one call into
// the page per frame carrying the whole list. Lacks: screenshots from inside
// (the page takes them), word wrapping, nine-slice sprites.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/web/WebTextMeasurer.h"
#include "engine/Renderer.h"

namespace pushfold {

class WebRenderer : public Renderer {
public:
    explicit WebRenderer(std::shared_ptr<const WebTextMeasurer> text);

    void Render(const DrawList& list, const Camera& camera, const Screen& screen) override;
    Vector2 ImageSize(std::string_view image) override;
    // Refused with a logged reason: the page's own screenshot shows the canvas.
    bool SaveScreenshot(const std::string& path) override;

    int FrameCount() const { return frames_; }

private:
    struct Image {
        int id = -1;  // -1: not found or not decoded (reported once)
        Vector2 size;
    };
    const Image& Find(std::string_view image);
    void AddSprite(const DrawItem& item, const float transform[6]);
    void AddText(const DrawItem& item, const float transform[6]);

    std::shared_ptr<const WebTextMeasurer> text_;
    std::map<std::string, Image, std::less<>> images_;
    std::uint64_t generation_ = 0;
    std::vector<float> commands_;
    int frames_ = 0;
};

}  // namespace pushfold
