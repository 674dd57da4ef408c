#pragma once

#include <string_view>
#include <utility>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/Sound.h"
#include "framework/Vek_ClickEvent.h"

namespace pushfold {

// Binds a node's pointer events to work on a component (a screen, mostly)
// that each handler reaches again through a weak handle, so a tap that lands
// after the component went does nothing. A click may sound the button first.
//
//   GuardedClick::Click(*this, "Speed/Fast_ClickTarget", Sounded::Yes, ChainClick::Prevented,
//                       [](Layout_Setting& s) { s.SetImage(); });
//
// A path names a node below the owner's node; a node may be anywhere.
class GuardedClick {
public:
    using ChainClick = Vek_ClickEvent::ChainClick;
    enum class Sounded { No, Yes };

    GuardedClick() = delete;

    template <class Owner, class Effect>
    static void Click(Owner& owner, Node& target, Sounded sound, ChainClick chain, Effect effect) {
        Vek_ClickEvent::SetOnClickEvent(target, Guard(owner, sound, std::move(effect)), chain);
    }
    template <class Owner, class Effect>
    static void Click(Owner& owner, std::string_view path, Sounded sound, ChainClick chain, Effect effect) {
        Click(owner, owner.GetNode()->Find(path), sound, chain, std::move(effect));
    }

    // A press starts and a release ends something that follows the pointer
    // (a swipe edit); neither sounds, and a quick second touch is let through.
    template <class Owner, class Start, class End>
    static void PressAndRelease(Owner& owner, Node& target, Start start, End end) {
        Vek_ClickEvent::SetOnPressEvent(target, Guard(owner, Sounded::No, std::move(start)),
                                        ChainClick::Allowed);
        Vek_ClickEvent::SetOnReleaseEvent(target, Guard(owner, Sounded::No, std::move(end)),
                                          ChainClick::Allowed);
    }
    template <class Owner, class Start, class End>
    static void PressAndRelease(Owner& owner, std::string_view path, Start start, End end) {
        PressAndRelease(owner, owner.GetNode()->Find(path), std::move(start), std::move(end));
    }

    // The handler itself: `effect(owner)` while the owner lives, else nothing.
    template <class Owner, class Effect>
    static Vek_ClickEvent::Action Guard(Owner& owner, Sounded sound, Effect effect) {
        Weak<Owner> weak = &owner;
        return [weak, sound, effect = std::move(effect)] {
            Owner* live = weak.Get();
            if (!live) {
                return;
            }
            if (sound == Sounded::Yes) {
                Sound::Button();
            }
            effect(*live);
        };
    }
};

}  // namespace pushfold
