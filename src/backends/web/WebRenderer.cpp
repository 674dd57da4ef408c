// Draw list to one command list for the page's 2D canvas (WebRenderer.h).
#include "backends/web/WebRenderer.h"

#include <cmath>

#include "backends/web/WebBridge.h"
#include "engine/Resources.h"
#include "engine/TextLabel.h"
#include "engine/TextStyle.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// The command words the page reads (web/library_pushfold.js).
constexpr float kClear = 0;
constexpr float kSprite = 1;
constexpr float kText = 2;

// Canvas transform (a b c d e f, y down) of a node's local units with y
// flipped, so the page draws images and text upright in local units.
void CanvasTransform(const Affine& world, const Camera& camera, const Screen& screen, float out[6]) {
    const float k = camera.UnitsPerPixel(screen);
    out[0] = world.m[0][0] / k;
    out[1] = -world.m[1][0] / k;
    out[2] = -world.m[0][1] / k;
    out[3] = world.m[1][1] / k;
    out[4] = (world.t.x - camera.center.x) / k + static_cast<float>(screen.width) * 0.5f;
    out[5] = static_cast<float>(screen.height) * 0.5f - (world.t.y - camera.center.y) / k;
}

bool Finite(const float t[6]) {
    for (int i = 0; i < 6; ++i) {
        if (!std::isfinite(t[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

WebRenderer::WebRenderer(std::shared_ptr<const WebTextMeasurer> text) : text_(std::move(text)) {}

const WebRenderer::Image& WebRenderer::Find(std::string_view image) {
    if (const std::uint64_t generation = Resources::Global().GetGeneration(); generation != generation_) {
        images_.clear();
        generation_ = generation;
    }
    if (auto it = images_.find(image); it != images_.end()) {
        return it->second;
    }
    Image found;
    try {
        if (auto file = Resources::Global().Find(image, ResourceType::Sprite)) {
            found.id = pushfold_js_image_id(file->c_str());
            if (found.id < 0) {
                Log::Error("renderer: the page has no decoded image for " + file->string());
            }
        } else {
            Log::Error("renderer: no image \"" + std::string(image) + "\"");
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("renderer: ") + e.what());
    }
    if (found.id >= 0) {
        found.size = {static_cast<float>(pushfold_js_image_width(found.id)),
                      static_cast<float>(pushfold_js_image_height(found.id))};
    }
    return images_.emplace(std::string(image), found).first->second;
}

Vector2 WebRenderer::ImageSize(std::string_view image) {
    return Find(image).size;
}

bool WebRenderer::SaveScreenshot(const std::string& path) {
    Log::Error("renderer: no screenshot to " + path + " from inside the page; the browser takes them");
    return false;
}

void WebRenderer::AddSprite(const DrawItem& item, const float transform[6]) {
    if (item.color.a <= 0 || item.image.empty()) {
        return;
    }
    const Image& image = Find(item.image);
    if (image.id < 0) {
        return;
    }
    Vector2 size = item.size;
    if (size.x == 0 && size.y == 0) {
        size = image.size;
    }
    if (!(size.x > 0 && size.y > 0)) {
        return;
    }
    commands_.insert(commands_.end(), {kSprite, static_cast<float>(image.id)});
    commands_.insert(commands_.end(), transform, transform + 6);
    commands_.insert(commands_.end(),
                     {size.x, size.y, item.color.r, item.color.g, item.color.b, item.color.a});
}

void WebRenderer::AddText(const DrawItem& item, const float transform[6]) {
    if (!item.text || item.color.a <= 0) {
        return;
    }
    const float em = item.fontSize * kFontSizeToWorld;
    if (!(em > 0) || !std::isfinite(em)) {
        return;
    }
    const float skip = text_->LineSkipInEms() * em;
    const float ascent = text_->AscentInEms() * em;
    const float lineHeight = skip * item.lineSpacing;
    const auto& lines = item.text->lines;
    std::vector<float> widths(lines.size(), 0.0f);
    float blockWidth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const TextRun& run : lines[i]) {
            if (!run.text.empty()) {
                widths[i] += text_->RunWidthInEms(run) * em;
            }
        }
        blockWidth = std::max(blockWidth, widths[i]);
    }
    const Rect block =
        TextLabel::PlaceBlock({blockWidth, lineHeight * static_cast<float>(lines.size())}, item.anchor);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = block.min.x;
        if (item.alignment == TextAlignment::Center) {
            x += (blockWidth - widths[i]) / 2;
        } else if (item.alignment == TextAlignment::Right) {
            x += blockWidth - widths[i];
        }
        // A line's glyphs sit in the middle of its share of the block, as
        // on the desktop; the page draws from the baseline, y down.
        const float middle = block.max.y - lineHeight * (static_cast<float>(i) + 0.5f);
        const float baseline = -(middle + skip / 2 - ascent);
        for (const TextRun& run : lines[i]) {
            if (run.text.empty()) {
                continue;
            }
            const Color c = run.color
                                ? Color{run.color->r, run.color->g, run.color->b, run.color->a * item.color.a}
                                : item.color;
            commands_.insert(commands_.end(), {kText, static_cast<float>(text_->RunId(run))});
            commands_.insert(commands_.end(), transform, transform + 6);
            commands_.insert(commands_.end(), {x, baseline, em, c.r, c.g, c.b, c.a});
            x += text_->RunWidthInEms(run) * em;
        }
    }
}

void WebRenderer::Render(const DrawList& list, const Camera& camera, const Screen& screen) {
    ++frames_;
    commands_.clear();
    // The whole canvas is drawn: the camera shows world to every edge.
    commands_.insert(commands_.end(), {kClear, 0.0f, 0.0f, static_cast<float>(screen.width),
                                       static_cast<float>(screen.height)});
    float transform[6];
    for (const DrawItem& item : list) {
        CanvasTransform(item.world, camera, screen, transform);
        if (!Finite(transform)) {
            continue;
        }
        if (item.kind == DrawKind::Sprite) {
            AddSprite(item, transform);
        } else {
            AddText(item, transform);
        }
    }
    pushfold_js_draw(commands_.data(), static_cast<int>(commands_.size()));
}

}  // namespace pushfold
