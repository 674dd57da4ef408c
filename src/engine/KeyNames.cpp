/*
 * Maps key names typed by people or reported by a browser to the one spelling key events use. Both
 * lookups try a single letter or digit first and then search a shared table from the top. An
 * unknown key gives nullopt.
 */
#include "engine/KeyNames.h"

#include <array>
#include <cctype>

namespace pushfold {

namespace {

struct Named {
    std::string_view sdl;
    std::string_view browser;  // KeyboardEvent.key, or .code for the keypad
};

// SDL's names and the browser's for the same key.
constexpr std::array<Named, 40> kNamed{{
    {"Return", "Enter"},
    {"Escape", "Escape"},
    {"Space", " "},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"Delete", "Delete"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},
    {"Left", "ArrowLeft"},
    {"Right", "ArrowRight"},
    {"Up", "ArrowUp"},
    {"Down", "ArrowDown"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"Keypad Enter", "NumpadEnter"},
    {"Keypad 0", "Numpad0"},
    {"Keypad 1", "Numpad1"},
    {"Keypad 2", "Numpad2"},
    {"Keypad 3", "Numpad3"},
    {"Keypad 4", "Numpad4"},
    {"Keypad 5", "Numpad5"},
    {"Keypad 6", "Numpad6"},
    {"Keypad 7", "Numpad7"},
    {"Keypad 8", "Numpad8"},
    {"Keypad 9", "Numpad9"},
    // Older browsers' spellings, after the names Canonical finds first.
    {"Space", "Spacebar"},
    {"Escape", "Esc"},
}};

// Compares byte by byte; the casts are needed because tolower is undefined for negative char
// values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A letter is named in capitals, a digit by itself.
std::optional<std::string> SingleCharacter(std::string_view name) {
    if (name.size() != 1) {
        return std::nullopt;
    }
    // Punctuation and the space fall through to nullopt here, which lets the browser's " " reach
    // its table row and become "Space".
    const auto c = static_cast<unsigned char>(name.front());
    if (std::isalpha(c)) {
        return std::string(1, static_cast<char>(std::toupper(c)));
    }
    if (std::isdigit(c)) {
        return std::string(name);
    }
    return std::nullopt;
}

}  // namespace

// Accepts any letter case and returns the table's spelling: "f" gives "F" and "pageup" gives
// "PageUp". Only the SDL column is searched, so "ArrowLeft" is not found.
std::optional<std::string> KeyNames::Canonical(std::string_view name) {
    if (auto single = SingleCharacter(name)) {
        return single;
    }
    for (const Named& key : kNamed) {
        if (SameIgnoringCase(name, key.sdl)) {
            return std::string(key.sdl);
        }
    }
    return std::nullopt;
}

std::optional<std::string> KeyNames::FromBrowser(std::string_view key, std::string_view code) {
    // The keypad by its physical key: its `key` is a plain digit or "Enter".
    if (code.starts_with("Numpad")) {
        // Must run before the single-character test: key "1" with code "Numpad1" is "Keypad 1",
        // not "1". A keypad code missing from the table falls through and is judged by its key.
        for (const Named& named : kNamed) {
            if (code == named.browser) {
                return std::string(named.sdl);
            }
        }
    }
    if (auto single = SingleCharacter(key)) {
        return single;
    }
    // Browser names must match exactly, case included. The older spellings are found here too, so
    // "Esc" gives "Escape".
    for (const Named& named : kNamed) {
        if (key == named.browser) {
            return std::string(named.sdl);
        }
    }
    return std::nullopt;
}

}  // namespace pushfold
