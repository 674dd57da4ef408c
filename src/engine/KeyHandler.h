#pragma once

#include <string>

namespace pushfold {

struct KeyEvent {
    std::string key;  // as InputEvent names it: "F", "Left", "Escape", "Return"
};

// Mix into a Component to hear key presses. Each press goes to the enabled
// handlers of active nodes in tree order until one takes it (returns true).
// A handler that throws is logged as one error line and counts as not
// taking the key.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual bool OnKeyDown(const KeyEvent& event) = 0;
};

}  // namespace pushfold
