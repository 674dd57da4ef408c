#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Affine.h"
#include "engine/Color.h"
#include "engine/TextLayout.h"
#include "engine/TextStyle.h"
#include "engine/Vector3.h"

namespace pushfold {

enum class DrawKind { Sprite, Text };

// One thing to draw this frame, in world units. A sprite is an image of
// `size` centred on the node's origin; a text is `text` laid out around the
// origin by `anchor` and `alignment`. `world` maps local units to world.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    Affine world;
    float z = 0;                             // world z; larger is further back
    Color color;                             // sprite tint, or the text's base colour
    std::string image;                       // sprite: resource path of the image ("CardImage/As")
    Vector2 size;                            // sprite: local size; text: the measured block size
    std::shared_ptr<const TextLayout> text;  // text: parsed runs
    float fontSize = 0;                      // text
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::UpperLeft;
};

// Back to front: from the largest world z to the smallest, ties in tree order.
using DrawList = std::vector<DrawItem>;

}  // namespace pushfold
