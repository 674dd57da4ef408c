#pragma once

#include "framework/Vek_TaskHost.h"

namespace pushfold {

// The base of every screen controller. It sits on the root node of its
// layout template; the layout controller calls OnActiveLayout once, right
// after the layout's node has been created and placed under it.
class Vek_LayoutBase : public ComponentOf<Vek_LayoutBase, Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "Vek_LayoutBase";

    virtual void OnActiveLayout() {}
};

}  // namespace pushfold
