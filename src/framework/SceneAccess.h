#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Node.h"

namespace pushfold {

class Sprite;
class TextLabel;

// The parts of nodes found by path below a screen's or controller's node.
// A template that lacks what a call names throws NodeNotFoundError, for a
// missing node and for a node without the part alike (the path then ends in
// the part's type, "Left/Count (TextLabel)"), so the routine or handler stops
// there and one catch covers both.
class SceneAccess {
public:
    SceneAccess() = delete;

    template <class T>
    static T& ComponentAt(Node& from, std::string_view path) {
        if (T* component = from.Find(path).GetComponent<T>()) {
            return *component;
        }
        throw Missing(from, path, T::kTypeName);
    }
    static TextLabel& Label(Node& from, std::string_view path);
    static Sprite& Image(Node& from, std::string_view path);
    static void SetText(Node& from, std::string_view path, std::string text);
    // The sprite's tint, else the label's colour.
    static void SetColor(Node& from, std::string_view path, const Color& color);
    static void SetActive(Node& from, std::string_view path, bool active);
    static void Show(Node& from, std::string_view path) { SetActive(from, path, true); }
    static void Hide(Node& from, std::string_view path) { SetActive(from, path, false); }

private:
    static NodeNotFoundError Missing(const Node& from, std::string_view path, std::string_view part);
};

}  // namespace pushfold
