#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pushfold {

// Key names as the engine carries them (InputEvent::KeyDown): SDL's
// spelling, from every backend and driver, with no SDL needed to make one.
// The set is the keys a screen can bind: letters, digits, the arrows, Return,
// Escape, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
// F1 to F12 and the keypad's digits and Enter.
class KeyNames {
public:
    // The engine's name for `name` in any case ("escape", "ESCAPE" and
    // "Escape" are "Escape"); none for a key outside the set.
    static std::optional<std::string> Canonical(std::string_view name);

    // The engine's name for a browser keydown, from the event's `key` (the
    // character or name the layout gives) and `code` (the physical key, which
    // tells the keypad apart); none for a key outside the set.
    static std::optional<std::string> FromBrowser(std::string_view key, std::string_view code);
};

}  // namespace pushfold
