#include "table/SceneAccess.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {

namespace {

std::string Where(Node& from, std::string_view path) {
    return std::string(path) + " (under " + from.GetName() + ")";
}

}  // namespace

TextLabel& SceneAccess::Label(Node& from, std::string_view path) {
    auto* label = from.Find(path).GetComponent<TextLabel>();
    if (label == nullptr) {
        throw MissingComponentError("no text label on " + Where(from, path));
    }
    return *label;
}

Sprite& SceneAccess::Image(Node& from, std::string_view path) {
    auto* sprite = from.Find(path).GetComponent<Sprite>();
    if (sprite == nullptr) {
        throw MissingComponentError("no sprite on " + Where(from, path));
    }
    return *sprite;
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
        throw MissingComponentError("nothing to colour on " + Where(from, path));
    }
}

void SceneAccess::SetActive(Node& from, std::string_view path, bool active) {
    from.Find(path).SetActive(active);
}

}  // namespace pushfold
