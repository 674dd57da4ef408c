#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Rect.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

namespace pushfold {

class BoxShape;
class Clock;
class Node;
class Scene;

// Behaviour attached to one node. Derive through ComponentOf<Derived, Base>
// (below), which supplies Clone and TypeName.
//
// Callbacks, all optional:
//   OnEnable   the node became active in hierarchy (also right after being
//              added to an active node)
//   OnDisable  it stopped being active; its routines stop right after
//   Start      once, at the start of the first frame after the first OnEnable
//   OnDestroy  the component or its node was destroyed
//
// A callback that throws is logged as one error line and the change it was
// part of (activation, destroy) still completes.
//
// Routines: StartRoutine runs a Coroutine's first step at once; the
// component owns it from then on. It ends silently when stopped by its
// handle, or when the component is disabled or destroyed. An exception thrown
// by the body is logged as one error line and ends that routine only.
//
// Copying a component (Clone) copies its own fields only: the copy has no
// node, a fresh lifetime, has not started and runs no routines.
class Component {
public:
    virtual ~Component();

    Node* GetNode() const { return node_; }
    Scene* GetScene() const;
    // Enabled: attached to a node that is active in hierarchy.
    bool IsEnabled() const { return enabled_; }
    bool IsDestroyed() const { return destroyed_; }
    const Lifetime& GetLifetime() const { return lifetime_; }

    // Deferred: disabled and OnDestroy at once, freed at frame end.
    void Destroy();

    // Not enabled: logs a warning, runs nothing and returns an empty handle.
    Routine StartRoutine(Coroutine body);
    void StopRoutine(Routine& routine) { routine.Stop(); }
    void StopAllRoutines();
    // The scene's clock (null while not in a scene).
    const Clock* GetClock() const;

    // What the component shows, in the node's local units (empty if nothing);
    // a box shape without a size follows the union of these.
    virtual Rect LocalVisibleBounds() const { return {}; }
    // The hit area, for the pointer's search (BoxShape answers itself).
    virtual const BoxShape* AsHitShape() const { return nullptr; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Stable across builds; the template loader's registry keys on it.
    virtual std::string_view TypeName() const = 0;

protected:
    Component() = default;
    Component(const Component&);
    Component& operator=(const Component&) = delete;

    // Drawing components call this when what LocalVisibleBounds returns
    // changed, so fitted hit boxes refit.
    void MarkBoundsChanged();

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    // Drawing components add their items for this frame; `world` is the
    // node's world transform. Called only while enabled.
    virtual void AppendDrawItems(const Affine& world, DrawList& out) const;

private:
    friend class Node;
    friend class Scene;

    void SetEnabledState(bool enabled);
    void RunCallback(const char* what, void (Component::*callback)());

    Node* node_ = nullptr;
    bool enabled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    Lifetime lifetime_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Implements Clone (via the copy constructor) and TypeName (Derived::kTypeName)
// for a concrete component: class Sprite : public ComponentOf<Sprite> {...};
// or, under a framework base, ComponentOf<Layout_Title, Vek_LayoutBase>.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::string_view TypeName() const override { return Derived::kTypeName; }
};

}  // namespace pushfold
