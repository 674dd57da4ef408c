#pragma once

#include <string_view>

#include "framework/Vek_LayoutBase.h"

namespace pushfold {

// A plain title layout for the driver's tests, steadier than the real one:
// a label and one button whose tap rewrites the label, enough to show that
// taps reach a layout through the normal hit-testing.
class StandInTitle : public ComponentOf<StandInTitle, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "StandInTitle";

    int taps = 0;

    void OnActiveLayout() override;
};

}  // namespace pushfold
