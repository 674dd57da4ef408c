#pragma once

#include <vector>

#include "engine/InputEvent.h"

namespace pushfold {

class Scene;

// Key presses from the window, queued and delivered in the frame's input
// step after the pointer's (see KeyHandler for who hears them). Key repeat
// is the backend's to drop: one press, one event.
class KeyInput {
public:
    void Queue(const InputEvent& event);
    void Deliver(Scene& scene);

private:
    std::vector<InputEvent> queue_;
};

}  // namespace pushfold
