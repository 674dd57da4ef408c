#pragma once

#include "engine/Component.h"

namespace pushfold {

// A component that follows the window: the scene calls OnScreenChanged on
// each enabled one after the window changed its size or density
// (Scene::ScreenChanged), and the component itself acts on OnEnable. Derive
// as ComponentOf<Derived, ScreenFollower>; a derived OnEnable calls this one.
class ScreenFollower : public Component {
public:
    virtual void OnScreenChanged() {}

protected:
    ScreenFollower() = default;
    ScreenFollower(const ScreenFollower&) = default;
    void OnEnable() override;
};

}  // namespace pushfold
