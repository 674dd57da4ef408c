#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace pushfold {

// One stretch of text in one style.
struct TextRun {
    std::string text;            // UTF-8, no tags
    std::optional<Color> color;  // from <color=#rrggbb>; none: the label's colour
    bool bold = false;           // inside <b>...</b>
    bool operator==(const TextRun&) const = default;
};

// A label's text parsed once per change: lines of styled runs.
//
// Tags: <color=#rrggbb> or <color=#rrggbbaa> ... </color> (nested colours
// restore the outer one), <b> ... </b>, and "\n" breaks a line. A tag left
// open runs to the end. Anything that is not one of these tags, including a
// closing tag with nothing open, stays in the text as written.
struct TextLayout {
    std::vector<std::vector<TextRun>> lines;

    static TextLayout Parse(std::string_view text);
    // The text without its tags, lines joined by "\n".
    std::string PlainText() const;
    bool operator==(const TextLayout&) const = default;
};

}  // namespace pushfold
