/*
 * Plays scripted steps against the engine by resolving node paths, turning nodes into screen
 * points, queuing pointer events and stepping frames. A queued event has no effect until a frame
 * runs, so the pointer methods step the engine before they return, and reads made afterwards see
 * the result. Time is also spent in whole frames, with seconds converted to a frame count first.
 * Path lookups go through Resolve, which throws DriverError when nothing matches.
 */
#include "engine/Driver.h"

#include <cmath>

#include "engine/BoxShape.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {

Driver::Driver(Engine& engine) : engine_(engine) {}

Node& Driver::Resolve(std::string_view path) const {
    Node& root = engine_.GetScene().Root();
    // With no base set, a relative path starts at the scene root too. The base is a plain pointer,
    // so it must be replaced or cleared before its node is freed.
    Node& from = (!path.empty() && path.front() == '/') || !base_ ? root : *base_;
    if (Node* n = from.TryFind(path)) {
        return *n;
    }
    throw DriverError("no node \"" + std::string(path) + "\"");
}

double Driver::FrameSeconds() const {
    // The virtual step is what the window hands out per frame; ask for one
    // without waiting by reading the clock's last step, else 1/60.
    const double last = engine_.GetClock().UnscaledDeltaTime();
    // Seconds divides by this result, so a zero last step must not get through.
    return last > 0 ? last : 1.0 / 60.0;
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.StepFrame();
    }
}

void Driver::Seconds(double seconds) {
    // Written as a negation so that NaN returns here as well as zero and negative values.
    if (!(seconds > 0)) {
        return;
    }
    // Part frames round up: at 1/60 s, 0.51 s is 30.6 steps and runs 31 frames. The small
    // subtraction keeps a quotient like 30.0000001 at 30 instead of 31.
    const double frames = std::ceil(seconds / FrameSeconds() - 1e-6);
    // A day of frames is more than any script means; beyond it (or infinity)
    // the number would not even fit the count.
    if (!(frames <= 24.0 * 3600.0 * 240.0)) {
        throw DriverError("cannot run " + std::to_string(seconds) + " seconds");
    }
    // The limit above is 20,736,000 frames, so the cast fits a 32-bit int.
    Frames(static_cast<int>(frames));
}

Vector2 Driver::ScreenCenter(std::string_view path) const {
    const Node& node = Resolve(path);
    Rect rect;
    if (const auto* box = node.GetComponent<BoxShape>()) {
        rect = box->LocalRect();
    } else {
        rect = BoxShape::VisibleBounds(node);
    }
    const Vector2 c = rect.IsEmpty() ? Vector2{} : rect.Center();
    const Vector3 world = node.GetWorldTransform().Apply({c.x, c.y, 0});
    const Scene& scene = engine_.GetScene();
    return scene.GetCamera().WorldToScreen({world.x, world.y}, scene.GetScreen());
}

void Driver::Tap(std::string_view path) {
    const Vector2 at = ScreenCenter(path);
    // Both events are queued before the one step, so they arrive in order within a single frame
    // and at the same point, even if the press moves the node.
    engine_.GetPointer().Queue({InputEventType::PointerDown, at, 0, 0});
    engine_.GetPointer().Queue({InputEventType::PointerUp, at, 0, 0});
    engine_.StepFrame();
}

void Driver::Press(const Vector2& screen) {
    engine_.GetPointer().Queue({InputEventType::PointerDown, screen, 0, 0});
    engine_.StepFrame();
}

void Driver::Release(const Vector2& screen) {
    engine_.GetPointer().Queue({InputEventType::PointerUp, screen, 0, 0});
    engine_.StepFrame();
}

void Driver::Move(const Vector2& screen) {
    engine_.GetPointer().Queue({InputEventType::PointerMove, screen, 0, 0});
    engine_.StepFrame();
}

void Driver::Drag(const Vector2& from, const Vector2& to, int frames) {
    Press(from);
    // The moves sit between a press frame and a release frame: 4 steps move to 0.25, 0.5, 0.75 and
    // 1 of the way and take 6 frames in all. A count below 1 still makes one move, straight to the
    // end.
    const int steps = frames < 1 ? 1 : frames;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t);
    }
    Release(to);
}

std::string Driver::Text(std::string_view path) const {
    const Node& node = Resolve(path);
    if (const auto* label = node.GetComponent<TextLabel>()) {
        return label->GetText();
    }
    throw DriverError("node \"" + std::string(path) + "\" has no text label");
}

std::string Driver::Sprite(std::string_view path) const {
    const Node& node = Resolve(path);
    // The qualified name is needed because inside Driver plain Sprite means this method.
    if (const auto* sprite = node.GetComponent<pushfold::Sprite>()) {
        return sprite->GetImage();
    }
    throw DriverError("node \"" + std::string(path) + "\" has no sprite");
}

bool Driver::Visible(std::string_view path) const {
    return Resolve(path).IsActiveInHierarchy();
}

Color Driver::GetColor(std::string_view path) const {
    const Node& node = Resolve(path);
    if (const auto* sprite = node.GetComponent<pushfold::Sprite>()) {
        return sprite->GetColor();
    }
    if (const auto* label = node.GetComponent<TextLabel>()) {
        return label->GetColor();
    }
    throw DriverError("node \"" + std::string(path) + "\" has neither sprite nor text label");
}

Vector3 Driver::LocalPosition(std::string_view path) const {
    return Resolve(path).GetLocalPosition();
}

Vector3 Driver::WorldPosition(std::string_view path) const {
    return Resolve(path).GetWorldPosition();
}

}  // namespace pushfold
