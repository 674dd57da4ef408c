/*
 * Checks that key names typed by hand and key events from a browser end up as the same canonical
 * names. Both tests walk a table of inputs and wanted results, where an empty optional means the
 * key is refused.
 */
#include "engine/KeyNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pushfold {
namespace {

using Name = std::optional<std::string>;

TEST(KeyNames, CanonicalTakesAnyCaseAndRefusesTheRest) {
    struct Case {
        const char* given;
        Name want;
    };
    // Case is folded but nothing else is: "pageup" becomes "PageUp", while the trailing blank in
    // "Escape " is enough to refuse it. "Enter" is refused because the name for that key is
    // "Return".
    for (const Case& c : {
             Case{"f", "F"},
             Case{"F", "F"},
             Case{"1", "1"},
             Case{"escape", "Escape"},
             Case{"RETURN", "Return"},
             Case{"space", "Space"},
             Case{"left", "Left"},
             Case{"pageup", "PageUp"},
             Case{"keypad enter", "Keypad Enter"},
             Case{"f12", "F12"},
             Case{"", std::nullopt},
             Case{"Fold", std::nullopt},
             Case{"Enter", std::nullopt},
             Case{"Escape ", std::nullopt},
             Case{"+", std::nullopt},
         }) {
        EXPECT_EQ(KeyNames::Canonical(c.given), c.want) << '"' << c.given << '"';
    }
}

TEST(KeyNames, BrowserKeysGetTheSameNames) {
    struct Case {
        const char* key;
        const char* code;
        Name want;
    };
    // The code decides for the keypad, so "Enter" with "NumpadEnter" is not "Return". Elsewhere
    // the key decides, and a character without a name, such as "é" on Digit2, is refused with no
    // fall back to the physical key.
    for (const Case& c : {
             Case{"f", "KeyF", "F"},
             Case{"F", "KeyF", "F"},  // with Shift
             Case{"1", "Digit1", "1"},
             Case{"4", "Digit4", "4"},
             Case{"ArrowLeft", "ArrowLeft", "Left"},
             Case{"ArrowRight", "ArrowRight", "Right"},
             Case{"Escape", "Escape", "Escape"},
             Case{"Enter", "Enter", "Return"},
             Case{" ", "Space", "Space"},
             // The keypad by its physical key.
             Case{"Enter", "NumpadEnter", "Keypad Enter"},
             Case{"2", "Numpad2", "Keypad 2"},
             // The layout's character wins over the physical key.
             Case{"a", "KeyQ", "A"},
             Case{"Shift", "ShiftLeft", std::nullopt},
             Case{"Dead", "BracketLeft", std::nullopt},
             Case{"é", "Digit2", std::nullopt},
             Case{"", "", std::nullopt},
         }) {
        EXPECT_EQ(KeyNames::FromBrowser(c.key, c.code), c.want) << '"' << c.key << "\" " << c.code;
    }
}

}  // namespace
}  // namespace pushfold
