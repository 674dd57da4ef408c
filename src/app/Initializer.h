#pragma once

#include <string_view>

#include "engine/Component.h"

namespace pushfold {

class Node;

// The start-up step of the first scene: fixes the frame timing, fits the
// design area to the screen, initialises the framework, registers the assets,
// counts the boot and opens the first layout. It holds no state.
class Initializer : public ComponentOf<Initializer> {
public:
    static constexpr std::string_view kTypeName = "Initializer";

    // The uniform scale that keeps the 16:9 design width in view on a
    // window of that size: 1 at 16:9 or wider.
    static float FitScale(int width, int height);

protected:
    void Start() override;

private:
    Coroutine StartUp();
};

}  // namespace pushfold
