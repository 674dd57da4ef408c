#pragma once

#include <string_view>

#include "framework/Vek_ClickEventBase.h"

namespace pushfold {

// Runs its guarded callbacks on the release after a press on the node.
class Vek_OnPointerUp : public ComponentOf<Vek_OnPointerUp, Vek_ClickEventBase> {
public:
    static constexpr std::string_view kTypeName = "Vek_OnPointerUp";

    void OnPointerUp(const PointerEvent& eventData) override { MainAction(eventData); }
};

}  // namespace pushfold
