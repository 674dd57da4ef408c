/*
 * Keeps styled text with its parsed layout, and supplies bounds and a draw item from them. SetText
 * replaces the layout and raises textVersion_; BlockSize remeasures when that version, the
 * measurer, font size or spacing differs from its last result, so setters need not clear
 * measured_. Bounds and drawing both take their size from BlockSize.
 */
#include "engine/TextLabel.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/TextMeasurer.h"

namespace pushfold {

namespace {
const EstimateTextMeasurer kEstimate;
}

TextLabel::TextLabel() : layout_(std::make_shared<TextLayout>(TextLayout::Parse(""))) {}

// Parse(text_) needs text_ declared before layout_, since members initialise in declaration order.
TextLabel::TextLabel(std::string text)
    : text_(std::move(text)), layout_(std::make_shared<TextLayout>(TextLayout::Parse(text_))) {}

void TextLabel::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    // A fresh object, so draw lists still holding the old layout keep it.
    layout_ = std::make_shared<TextLayout>(TextLayout::Parse(text_));
    ++textVersion_;
    MarkBoundsChanged();
}

const TextMeasurer& TextLabel::Measurer() const {
    const Scene* scene = GetScene();
    if (scene && scene->GetDevices().text) {
        return *scene->GetDevices().text;
    }
    return kEstimate;
}

Vector2 TextLabel::BlockSize() const {
    const TextMeasurer& measurer = Measurer();
    // The cached version starts at 0 and textVersion_ at 1, so the first call measures.
    if (measured_.by == &measurer && measured_.textVersion == textVersion_ &&
        measured_.fontSize == fontSize_ && measured_.lineSpacing == lineSpacing_) {
        return measured_.size;
    }
    const float em = EmSize();
    float width = 0;
    for (const auto& line : layout_->lines) {
        width = std::max(width, measurer.LineWidth(line, em));
    }
    // Empty text still has one line, so its height is not zero.
    const float height = static_cast<float>(layout_->lines.size()) * measurer.LineHeight(em) * lineSpacing_;
    measured_ = {&measurer, textVersion_, fontSize_, lineSpacing_, {width, height}};
    return measured_.size;
}

// Relies on TextAnchor's row-by-row order, with y pointing up. MiddleRight is 5: column 2, row 1,
// so a 100 x 40 block spans x -100 to 0 and y -20 to 20.
Rect TextLabel::PlaceBlock(const Vector2& size, TextAnchor anchor) {
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    const float minX = column == 0 ? 0.0f : column == 1 ? -size.x * 0.5f : -size.x;
    const float maxY = row == 0 ? 0.0f : row == 1 ? size.y * 0.5f : size.y;
    return {{minX, maxY - size.y}, {minX + size.x, maxY}};
}

Rect TextLabel::LocalBounds() const {
    return PlaceBlock(BlockSize(), anchor_);
}

Rect TextLabel::LocalVisibleBounds() const {
    return text_.empty() ? Rect{} : LocalBounds();
}

void TextLabel::AppendDrawItems(const Affine& world, DrawList& out) const {
    if (text_.empty()) {
        return;
    }
    DrawItem& item = out.emplace_back();
    item.kind = DrawKind::Text;
    item.world = world;
    item.z = world.t.z;
    item.color = color_;
    item.size = BlockSize();
    item.text = layout_;
    item.fontSize = fontSize_;
    item.lineSpacing = lineSpacing_;
    item.alignment = alignment_;
    item.anchor = anchor_;
}

}  // namespace pushfold
