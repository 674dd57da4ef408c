#include "framework/Vek_PopupBase.h"

#include "engine/Node.h"

namespace pushfold {

void Vek_PopupBase::ClosePopup() {
    if (Node* node = GetNode()) {
        node->Destroy();
    }
}

}  // namespace pushfold
