/*
 * Turns a node's local box into the smallest upright rectangle that encloses it on screen, and
 * formats that as text. BoxLine carries each corner from node to world to screen space, then flips
 * y and divides by the window's pixels per unit.
 */
#include "app/BoxCommand.h"

#include <algorithm>
#include <cstdio>

#include "engine/BoxShape.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace pushfold {

namespace {

// Rounds to one decimal, then drops a trailing ".0": 12.04 gives "12.0", then "12". A tiny
// negative such as -0.04 prints as "-0.0" and comes out as "0".
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    std::string text = buffer;
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string BoxLine(Engine& engine, const Driver& driver, std::string_view path) {
    const Node& node = driver.Resolve(path);
    const BoxShape* box = node.GetComponent<BoxShape>();
    if (!box || box->LocalRect().IsEmpty()) {
        throw DriverError("box: node \"" + std::string(path) + "\" has no box");
    }
    const Rect rect = box->LocalRect();
    const Scene& scene = engine.GetScene();
    const Screen& screen = scene.GetScreen();
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    // All four corners are needed, since a rotated node can have its extremes at any of them.
    for (const Vector2 corner :
         {rect.min, Vector2{rect.max.x, rect.min.y}, rect.max, Vector2{rect.min.x, rect.max.y}}) {
        const Vector3 world = node.GetWorldTransform().Apply({corner.x, corner.y, 0});
        const Vector2 at = scene.GetCamera().WorldToScreen({world.x, world.y}, screen);
        left = first ? at.x : std::min(left, at.x);
        right = first ? at.x : std::max(right, at.x);
        bottom = first ? at.y : std::min(bottom, at.y);
        top = first ? at.y : std::max(top, at.y);
        first = false;
    }
    // Screen pixels are y up from the bottom; the window counts from the top.
    const float k = engine.GetWindow().PixelsPerUnit();
    // With a height of 720, top 700, bottom 660 and k 2, y comes out as 10 and the box height as
    // 20.
    const float y = static_cast<float>(screen.height) - top;
    return Number(left / k) + " " + Number(y / k) + " " + Number((right - left) / k) + " " +
           Number((top - bottom) / k);
}

}  // namespace pushfold
