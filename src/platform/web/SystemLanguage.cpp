#include "platform/SystemLanguage.h"

#include <emscripten.h>

#include <cstdlib>

namespace pushfold {
namespace {

// A malloc'd UTF-8 string, or null when the browser names no language.
// clang-format off
EM_JS(char*, pushfold_js_system_language, (), {
    try {
        const nav = globalThis.navigator;
        const value = nav && ((nav.languages && nav.languages[0]) || nav.language);
        if (!value) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::string SystemLanguage() {
    char* value = pushfold_js_system_language();
    if (value == nullptr) {
        return "";
    }
    std::string language(value);
    std::free(value);
    return language;
}

}  // namespace pushfold
