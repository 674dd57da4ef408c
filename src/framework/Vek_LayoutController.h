#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Coroutine.h"
#include "engine/ScreenFollower.h"
#include "engine/Weak.h"

namespace pushfold {

class Node;

// Shows one full-screen layout at a time under its own node, swapped behind
// a fade to black (Vek_SystemLayout), and opens popups over it. Layouts and
// popups are templates created by asset key; a key the registry does not
// know is loaded by the naming rule Layout/<second piece of the name>/<key>.
//
// A key that no template answers leaves the screen as it was: one error line
// names the key and the files tried, and the fade comes back in on the
// layout that was there.
//
// When the window crosses into or out of the compact class (a resize, a move
// to another display), the shown layout is built again in the new form
// behind a fade; its popups close with it.
class Vek_LayoutController : public ComponentOf<Vek_LayoutController, ScreenFollower> {
public:
    static constexpr std::string_view kTypeName = "Vek_LayoutController";

    // The controller's node: every layout and popup is created under it.
    static inline Weak<Node> TF;
    // The key of the layout shown now; "" until the first switch completes.
    static inline std::string activeLayoutName;
    // The root node of the layout shown now (gone before the first switch).
    static inline Weak<Node> activeLayout;
    // Whether the layout shown now was built in its compact form.
    static inline bool activeLayoutCompact = false;

    // Once, at start-up: takes this node as TF and clears what the scene
    // template left under it.
    void Initialize();

    // Returns at once; the switch happens behind the fade.
    static void ChangeLayout(const std::string& layoutName);
    // Creates the popup over the current layout at once, without a fade.
    static void OpenPopup(const std::string& popupName);

    // The active layout's root, or null.
    static Node* ActiveLayoutRoot() { return activeLayout.Get(); }

    void OnScreenChanged() override;

    // Forgets the class-level state, as before start-up. For tests.
    static void Reset();

private:
    // The next layout's tree, built during the fade-out so that the frame
    // of the switch does not also parse and instantiate it.
    struct Prepared {
        bool built = false;  // tried: `tree` is the result, null after an error line
        bool compact = false;  // the form it was built in
        std::unique_ptr<Node> tree;
    };
    Coroutine Prepare(std::string layoutName, std::shared_ptr<Prepared> prepared);
    static void SwitchTo(const std::string& layoutName, Prepared* prepared = nullptr);
    Coroutine AttachNextFrame(std::string layoutName, std::unique_ptr<Node> created);
    // Adds the built tree as the shown layout, starts it and fades in.
    static void Attach(Node& tf, const std::string& layoutName, std::unique_ptr<Node> created);
    // The new inert tree for `key`, or null after an error line.
    static std::unique_ptr<Node> Create(const std::string& key, std::string_view namingSource);
};

}  // namespace pushfold
