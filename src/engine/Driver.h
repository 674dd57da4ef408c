#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "platform/Log.h"

namespace pushfold {

class Engine;
class Node;

// A step the driver could not take (no such node, a node without the part
// asked for); what() says what and where.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the app as a user would, for the script driver and for tests. Input
// goes through the engine's real pointer queue and hit-testing, so an
// overlay in front of a button takes the tap. Paths are relative to the base
// node (the active layout's root, set by the app); a leading "/" starts at
// the scene root.
class Driver {
public:
    explicit Driver(Engine& engine);

    void SetBase(Node* base) { base_ = base; }
    Node& Resolve(std::string_view path) const;

    // --- time ---
    void Frames(int count);
    // Whole frames of the virtual step covering `seconds` (0.5 s = 30 frames).
    void Seconds(double seconds);

    // --- pointer (screen pixels, y up) ---
    // Press and release at the centre of the node's box on screen in one frame.
    void Tap(std::string_view path);
    void Press(const Vector2& screen);    // queues, then runs one frame
    void Release(const Vector2& screen);  // queues, then runs one frame
    void Move(const Vector2& screen);     // queues, then runs one frame
    // Press at `from`, move in `frames` even steps, release at `to`.
    void Drag(const Vector2& from, const Vector2& to, int frames);
    // The centre of the node's hit box (else its visible bounds, else its
    // origin) in screen pixels.
    Vector2 ScreenCenter(std::string_view path) const;

    // --- reading ---
    std::string Text(std::string_view path) const;    // the label's text, tags included
    std::string Sprite(std::string_view path) const;  // the sprite's image name
    bool Visible(std::string_view path) const;        // active in hierarchy
    Color GetColor(std::string_view path) const;      // sprite tint, else label colour
    Vector3 LocalPosition(std::string_view path) const;
    Vector3 WorldPosition(std::string_view path) const;
    std::vector<LogLine> TakeLog() const { return Log::TakeCaptured(); }

private:
    double FrameSeconds() const;

    Engine& engine_;
    Node* base_ = nullptr;
};

}  // namespace pushfold
