#pragma once

#include <string_view>

#include "framework/Vek_ClickEventBase.h"

namespace pushfold {

// Runs its guarded callbacks on a press on the node.
class Vek_OnPointerPress : public ComponentOf<Vek_OnPointerPress, Vek_ClickEventBase> {
public:
    static constexpr std::string_view kTypeName = "Vek_OnPointerPress";

    void OnPointerDown(const PointerEvent& eventData) override { MainAction(eventData); }
};

}  // namespace pushfold
