#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/TextLayout.h"
#include "engine/TextStyle.h"

namespace pushfold {

class TextMeasurer;

// A text block on its node. The text may carry <color=#rrggbb>...</color>,
// <b>...</b> and line breaks (see TextLayout); it is parsed when set, not per
// frame. The em is fontSize x kFontSizeToWorld local units.
class TextLabel : public ComponentOf<TextLabel> {
public:
    static constexpr std::string_view kTypeName = "TextLabel";

    TextLabel();
    explicit TextLabel(std::string text);

    // The text as set, tags included.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const TextLayout& GetLayout() const { return *layout_; }
    std::string GetPlainText() const { return layout_->PlainText(); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    TextAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    TextAnchor GetAnchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) {
        anchor_ = anchor;
        MarkBoundsChanged();
    }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) {
        fontSize_ = size;
        MarkBoundsChanged();
    }
    // Line distance as a multiple of the font's line height.
    float GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) {
        lineSpacing_ = spacing;
        MarkBoundsChanged();
    }

    float EmSize() const { return fontSize_ * kFontSizeToWorld; }
    // The block's size in local units, measured by the scene's text device
    // (or the estimate) and cached until the text or size changes.
    Vector2 BlockSize() const;
    // The block placed around the node's origin by the anchor.
    Rect LocalBounds() const;
    // Where a block of `size` sits for `anchor`, origin at the node.
    static Rect PlaceBlock(const Vector2& size, TextAnchor anchor);

    Rect LocalVisibleBounds() const override;

protected:
    void AppendDrawItems(const Affine& world, DrawList& out) const override;

private:
    const TextMeasurer& Measurer() const;

    std::string text_;
    std::shared_ptr<const TextLayout> layout_;
    std::uint64_t textVersion_ = 1;  // a freed layout's address may come back; a count does not
    Color color_;
    TextAlignment alignment_ = TextAlignment::Left;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    float fontSize_ = 200;
    float lineSpacing_ = 1;

    struct Measured {
        const TextMeasurer* by = nullptr;
        std::uint64_t textVersion = 0;
        float fontSize = 0;
        float lineSpacing = 0;
        Vector2 size;
    };
    mutable Measured measured_;
};

}  // namespace pushfold
