#pragma once

#include <string_view>

#include "framework/Vek_ClickEventBase.h"

namespace pushfold {

// Runs its guarded callbacks on the pointer leaving the node.
class Vek_OnPointerExit : public ComponentOf<Vek_OnPointerExit, Vek_ClickEventBase> {
public:
    static constexpr std::string_view kTypeName = "Vek_OnPointerExit";

    void OnPointerExit(const PointerEvent& eventData) override { MainAction(eventData); }
};

}  // namespace pushfold
