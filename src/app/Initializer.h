#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace pushfold {

class Node;
class Scene;

// The start-up step of the first scene: fixes the frame timing, initialises
// the framework, registers the assets, counts the boot and opens the first
// layout (the calculator when it was left open, a run left in progress, or
// the title). It holds no state. The design area needs no fitting here: the
// camera keeps all of it in view at every window size, after every resize.
class Initializer : public ComponentOf<Initializer> {
public:
    static constexpr std::string_view kTypeName = "Initializer";

protected:
    void Start() override;

private:
    Coroutine StartUp();
    static std::string FirstLayout(Scene& scene);
};

}  // namespace pushfold
