#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace pushfold {

// An image centred on its node, tinted by a colour. The image is named by
// resource path ("CardImage/As", "Vek/WhiteRect"); the renderer loads it.
class Sprite : public ComponentOf<Sprite> {
public:
    static constexpr std::string_view kTypeName = "Sprite";

    Sprite() = default;
    explicit Sprite(std::string image) : image_(std::move(image)) {}

    const std::string& GetImage() const { return image_; }
    void SetImage(std::string image) {
        image_ = std::move(image);
        MarkBoundsChanged();
    }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Local units; 0 x 0 (the default) means the image's own pixel size.
    const Vector2& GetSize() const { return size_; }
    void SetSize(const Vector2& size) {
        size_ = size;
        MarkBoundsChanged();
    }

    // The size drawn: the set size, else the image's size from the renderer.
    Vector2 ResolvedSize() const { return size_.x != 0 || size_.y != 0 ? size_ : ImageSize(); }
    Rect LocalBounds() const { return Rect::Centered({0, 0}, ResolvedSize()); }

    Rect LocalVisibleBounds() const override;

protected:
    Vector2 ImageSize() const;
    void AppendDrawItems(const Affine& world, DrawList& out) const override;

private:
    std::string image_;
    Color color_;
    Vector2 size_;
};

}  // namespace pushfold
