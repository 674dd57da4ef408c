#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace pushfold {

class Node;
class Sprite;
class TextLabel;

// A node found on the path lacks the drawing part the code needs.
class MissingComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Label, tint and visibility of nodes found by path below a controller's node.
// Every call throws (NodeNotFoundError, MissingComponentError) when the
// template lacks what it names, so the routine or handler stops there.
class SceneAccess {
public:
    SceneAccess() = delete;

    static TextLabel& Label(Node& from, std::string_view path);
    static Sprite& Image(Node& from, std::string_view path);
    static void SetText(Node& from, std::string_view path, std::string text);
    // The sprite's tint, else the label's colour.
    static void SetColor(Node& from, std::string_view path, const Color& color);
    static void SetActive(Node& from, std::string_view path, bool active);
    static void Show(Node& from, std::string_view path) { SetActive(from, path, true); }
    static void Hide(Node& from, std::string_view path) { SetActive(from, path, false); }
};

}  // namespace pushfold
