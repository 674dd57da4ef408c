#include "framework/KeyBindings.h"

#include <utility>

#include "engine/Node.h"
#include "engine/PointerInput.h"
#include "engine/Scene.h"

namespace pushfold {

KeyBindings& KeyBindings::On(Node& node) {
    if (auto* bindings = node.GetComponent<KeyBindings>()) {
        return *bindings;
    }
    return *node.AddComponent<KeyBindings>();
}

bool KeyBindings::Tap(Node& root, std::string_view path) {
    Node* target = root.TryFind(path);
    Scene* scene = root.GetScene();
    return target != nullptr && scene != nullptr && PointerInput::Tap(*scene, *target);
}

void KeyBindings::Taps(const std::string& key, std::vector<std::string> paths) {
    std::vector<Action> actions;
    for (std::string& path : paths) {
        actions.emplace_back([this, path = std::move(path)] { return Tap(*GetNode(), path); });
    }
    keys_[key] = std::move(actions);
}

void KeyBindings::Taps(std::initializer_list<const char*> keys, const std::vector<std::string>& paths) {
    for (const char* key : keys) {
        Taps(key, paths);
    }
}

void KeyBindings::Confirm(const std::vector<std::string>& paths) {
    for (const char* key : kConfirm) {
        Taps(key, paths);
    }
}

void KeyBindings::Run(const std::string& key, Action action) {
    keys_[key] = {std::move(action)};
}

bool KeyBindings::OnKeyDown(const KeyEvent& event) {
    const auto found = keys_.find(event.key);
    if (found == keys_.end()) {
        return false;
    }
    // A copy: an action may rebind keys (a new screen's Initialize).
    const std::vector<Action> actions = found->second;
    for (const Action& action : actions) {
        if (action && action()) {
            return true;
        }
    }
    return false;
}

}  // namespace pushfold
