#pragma once

#include "engine/AudioDevice.h"
#include "engine/Renderer.h"
#include "engine/TextMeasurer.h"
#include "engine/WindowDevice.h"

namespace pushfold {

// The backend's devices as the scene sees them; any may be null (a scene in a
// unit test has none), and users fall back to doing nothing.
struct Devices {
    WindowDevice* window = nullptr;
    Renderer* renderer = nullptr;
    TextMeasurer* text = nullptr;
    AudioDevice* audio = nullptr;
};

}  // namespace pushfold
