// The engine's key names are SDL's own: the desktop window names keys with
// SDL_GetKeyName, the script driver and the page with KeyNames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/KeyNames.h"

namespace pushfold {
namespace {

TEST(KeyNamesSdl, EveryNameIsSdlsSpelling) {
    for (const char* name :
         {"A",       "F",     "Z",         "0",      "1",      "4",    "9",   "Return",       "Escape",
          "Space",   "Tab",   "Backspace", "Delete", "Insert", "Home", "End", "PageUp",       "PageDown",
          "Left",    "Right", "Up",        "Down",   "F1",     "F11",  "F12", "Keypad Enter", "Keypad 0",
          "Keypad 9"}) {
        SCOPED_TRACE(name);
        std::string lower = name;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const SDL_Keycode code = SDL_GetKeyFromName(lower.c_str());
        ASSERT_NE(code, SDLK_UNKNOWN);
        EXPECT_EQ(std::string(SDL_GetKeyName(code)), name);
        EXPECT_EQ(KeyNames::Canonical(lower), name);
    }
}

}  // namespace
}  // namespace pushfold
