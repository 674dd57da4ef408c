#pragma once

#include "framework/Vek_TaskHost.h"

namespace pushfold {

// The base of every popup controller, on the root node of its popup
// template. OnActivePopup runs once, right after the popup has been placed.
class Vek_PopupBase : public ComponentOf<Vek_PopupBase, Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "Vek_PopupBase";

    virtual void OnActivePopup() {}
    // Destroys the popup's node, and with it its tasks and routines.
    void ClosePopup();
};

}  // namespace pushfold
