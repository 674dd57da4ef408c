/*
 * Describes an image on a node as one draw item and works out its size, asking the scene's
 * renderer when no size is set.
 */
#include "engine/Sprite.h"

#include "engine/Scene.h"

namespace pushfold {

Vector2 Sprite::ImageSize() const {
    const Scene* scene = GetScene();
    if (scene && scene->GetDevices().renderer && !image_.empty()) {
        return scene->GetDevices().renderer->ImageSize(image_);
    }
    return {};
}

// Without an image nothing is drawn, so the bounds are empty even when a size is set.
Rect Sprite::LocalVisibleBounds() const {
    return image_.empty() ? Rect{} : LocalBounds();
}

void Sprite::AppendDrawItems(const Affine& world, DrawList& out) const {
    if (image_.empty()) {
        return;
    }
    DrawItem& item = out.emplace_back();
    item.kind = DrawKind::Sprite;
    item.world = world;
    item.z = world.t.z;
    item.color = color_;
    item.image = image_;
    item.size = ResolvedSize();
}

}  // namespace pushfold
