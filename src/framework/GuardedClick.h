#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/KeyBindings.h"
#include "framework/Sound.h"
#include "framework/StepRepeat.h"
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

    // A step button: a click steps once, and holding it steps again and
    // again (StepRepeat). Each step runs behind the same weak guard.
    template <class Owner, class Effect>
    static void Step(Owner& owner, std::string_view path, Sounded sound, Effect effect) {
        Node& target = owner.GetNode()->Find(path);
        StepRepeat* repeat = target.GetComponent<StepRepeat>();
        if (repeat == nullptr) {
            repeat = target.AddComponent<StepRepeat>();
        }
        Vek_ClickEvent::Action step = Guard(owner, sound, std::move(effect));
        repeat->step = step;
        Weak<StepRepeat> weak = repeat;
        Vek_ClickEvent::SetOnPressEvent(
            target,
            [weak] {
                if (StepRepeat* r = weak.Get()) {
                    r->Begin();
                }
            },
            ChainClick::Allowed);
        Vek_ClickEvent::SetOnClickEvent(
            target,
            [weak, step] {
                StepRepeat* r = weak.Get();
                if (r == nullptr || !r->TakeRepeated()) {
                    step();
                }
            },
            ChainClick::Allowed);
    }

    // A key that runs `effect(owner)` on the owner's screen node, for what no
    // button does; keys that press a button are KeyBindings::Taps, so they
    // go through that button's own handler and locks.
    template <class Owner, class Effect>
    static void Key(Owner& owner, const std::string& key, Effect effect) {
        KeyBindings::On(*owner.GetNode()).Run(key, [run = Guard(owner, Sounded::No, std::move(effect))] {
            run();
            return true;
        });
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
