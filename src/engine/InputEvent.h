#pragma once

#include <string>

#include "engine/Vector3.h"

namespace pushfold {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Resized, Quit, KeyDown, Scroll };

// One event from the window, the same from every backend. Pointer positions
// are screen pixels from the lower-left corner, y up (backends flip their
// native y). Keys are named as SDL names them ("F", "Left", "Escape",
// "Return", "Space", "1"), whatever the backend.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int width = 0;  // Resized: the new size in pixels
    int height = 0;
    std::string key;   // KeyDown: the key's name
    float scroll = 0;  // Scroll: wheel notches, positive away from the user

    InputEvent() = default;
    InputEvent(InputEventType type, Vector2 position = {}, int width = 0, int height = 0)
        : type(type), position(position), width(width), height(height) {}

    static InputEvent KeyDown(std::string name) {
        InputEvent e(InputEventType::KeyDown);
        e.key = std::move(name);
        return e;
    }
    // At wherever the pointer is.
    static InputEvent Wheel(float notches) {
        InputEvent e(InputEventType::Scroll);
        e.scroll = notches;
        return e;
    }
};

}  // namespace pushfold
