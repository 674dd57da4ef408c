#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/KeyHandler.h"

namespace pushfold {

class Node;

// The keys of one screen, on the screen's node. A key lists what it presses,
// in order, and the first that can act takes it:
//   a tap target (a path below the node): clicked as a tap at its centre
//     would click it, and only when that tap would reach it now, so the
//     button's own handler runs behind its own locks, and a key does nothing
//     a tap could not (a hidden or covered button, a locked one);
//   an action, for what no button does (picking one of four hands).
// Listing a popup's close before the screen's Back lets one key do either.
//
//   KeyBindings::On(root).Taps("Escape", {"Popup_Table/ClickTarget", "UI/Right/Button_Exit"});
class KeyBindings : public ComponentOf<KeyBindings>, public KeyHandler {
public:
    static constexpr std::string_view kTypeName = "KeyBindings";
    // True when it acted.
    using Action = std::function<bool()>;

    KeyBindings() = default;
    // A copy starts empty: its bindings were made for the original's screen.
    KeyBindings(const KeyBindings& other) : ComponentOf(other), KeyHandler(other) {}

    // The node's bindings, added when it has none.
    static KeyBindings& On(Node& node);
    // Clicks the node at `path` below `root` as a tap would; false when it is
    // missing or a tap would not reach it.
    static bool Tap(Node& root, std::string_view path);

    // Space, Enter and the keypad's Enter: Next, OK, a dialog's default.
    static constexpr const char* kConfirm[] = {"Return", "Keypad Enter", "Space"};

    // Each call replaces what the key did before.
    void Taps(const std::string& key, std::vector<std::string> paths);
    void Taps(std::initializer_list<const char*> keys, const std::vector<std::string>& paths);
    // Space and both Enters.
    void Confirm(const std::vector<std::string>& paths);
    void Run(const std::string& key, Action action);

    bool OnKeyDown(const KeyEvent& event) override;

private:
    std::map<std::string, std::vector<Action>, std::less<>> keys_;
};

}  // namespace pushfold
