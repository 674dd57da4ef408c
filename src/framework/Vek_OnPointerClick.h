#pragma once

#include <string_view>

#include "framework/Vek_ClickEventBase.h"

namespace pushfold {

// Runs its guarded callbacks on click (press and release on the same node).
class Vek_OnPointerClick : public ComponentOf<Vek_OnPointerClick, Vek_ClickEventBase> {
public:
    static constexpr std::string_view kTypeName = "Vek_OnPointerClick";

    void OnPointerClick(const PointerEvent& eventData) override { MainAction(eventData); }
};

}  // namespace pushfold
