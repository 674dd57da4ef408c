#pragma once

#include <string_view>

namespace pushfold {

class Scene;

// The first scene: the Initializer node, the two framework nodes and the
// cameras, from a template, placed directly under the scene root.
class StartupScene {
public:
    static constexpr std::string_view kResourcePath = "Scene/Startup";
    // Frames the first screen may take to open before the first draw.
    static constexpr int kSettleFrames = 4;

    StartupScene() = delete;

    // Registers the app's components, places the scene and steps it (with
    // no time passing and nothing drawn) until the first screen has started;
    // false (after an error line) when the template is missing or broken.
    static bool Load(Scene& scene);
    // The framework's class-level state back to before start-up, so that a
    // second engine in one process (tests) starts as a launch does.
    static void ResetClassState();
};

}  // namespace pushfold
