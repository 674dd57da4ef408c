#pragma once

#include <span>
#include <string_view>

#include "text/Language.h"

namespace pushfold {

class Node;

// One label of a screen and its text in both languages: a screen's texts
// are a table of these rows, written by WriteTexts.
struct LocalizedLabel {
    std::string_view path;  // below the screen's root
    LocalizedText text;
};

// Writes every row's text in `language` on its label below `root`. Looks
// every label up first, so a template without one throws NodeNotFoundError
// before any text changed.
void WriteTexts(Node& root, std::span<const LocalizedLabel> rows, Language language);

// The language setting as the store holds it (training's UserData owns the
// key, "LocalizeSetting"), for the framework's own lines, which sit below it.
Language StoredLanguage();

}  // namespace pushfold
