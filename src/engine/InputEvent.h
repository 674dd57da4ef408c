#pragma once

#include "engine/Vector3.h"

namespace pushfold {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Resized, Quit };

// One event from the window. Pointer positions are screen pixels from the
// lower-left corner, y up (backends flip their native y).
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int width = 0;  // Resized: the new size in pixels
    int height = 0;
};

}  // namespace pushfold
