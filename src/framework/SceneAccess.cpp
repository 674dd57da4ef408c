#include "framework/SceneAccess.h"

#include <utility>

#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {

NodeNotFoundError SceneAccess::Missing(const Node& from, std::string_view path, std::string_view part) {
    return NodeNotFoundError(std::string(path) + " (" + std::string(part) + ")", from.GetName());
}

TextLabel& SceneAccess::Label(Node& from, std::string_view path) {
    return ComponentAt<TextLabel>(from, path);
}

Sprite& SceneAccess::Image(Node& from, std::string_view path) {
    return ComponentAt<Sprite>(from, path);
}

void SceneAccess::SetText(Node& from, std::string_view path, std::string text) {
    Label(from, path).SetText(std::move(text));
}

void SceneAccess::SetColor(Node& from, std::string_view path, const Color& color) {
    Node& node = from.Find(path);
    if (auto* sprite = node.GetComponent<Sprite>()) {
        sprite->SetColor(color);
    } else if (auto* label = node.GetComponent<TextLabel>()) {
        label->SetColor(color);
    } else {
        throw Missing(from, path, "Sprite or TextLabel");
    }
}

void SceneAccess::SetActive(Node& from, std::string_view path, bool active) {
    from.Find(path).SetActive(active);
}

}  // namespace pushfold
