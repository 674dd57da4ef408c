/*
 * Wires the start button when the layout becomes active: a tap, or the confirm key that stands for
 * one, counts up, rewrites the label and logs the count.
 */
#include "StandInTitle.h"

#include <string>

#include "engine/Node.h"
#include "engine/TextLabel.h"
#include "engine/Weak.h"
#include "framework/KeyBindings.h"
#include "framework/Sound.h"
#include "framework/Vek_ClickEvent.h"
#include "platform/Log.h"

namespace pushfold {

void StandInTitle::OnActiveLayout() {
    Node& root = *GetNode();
    // The callback holds a weak handle, so a tap after the title is gone does nothing instead of
    // using a dead pointer.
    Weak<StandInTitle> self = this;
    Vek_ClickEvent::SetOnClickEvent(root.Find("ButtonStart/ClickTarget"), [self] {
        StandInTitle* title = self.Get();
        if (!title) {
            return;
        }
        Sound::Button();
        ++title->taps;
        if (auto* label = title->GetNode()->Find("Message").GetComponent<TextLabel>()) {
            label->SetText("Tapped " + std::to_string(title->taps));
        }
        Log::Info("StandInTitle: tap " + std::to_string(title->taps));
    });
    KeyBindings::On(root).Confirm({"ButtonStart/ClickTarget"});
}

}  // namespace pushfold
