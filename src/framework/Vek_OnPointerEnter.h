#pragma once

#include <string_view>

#include "framework/Vek_ClickEventBase.h"

namespace pushfold {

// Runs its guarded callbacks on the pointer coming over the node.
class Vek_OnPointerEnter : public ComponentOf<Vek_OnPointerEnter, Vek_ClickEventBase> {
public:
    static constexpr std::string_view kTypeName = "Vek_OnPointerEnter";

    void OnPointerEnter(const PointerEvent& eventData) override { MainAction(eventData); }
};

}  // namespace pushfold
