#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pushfold {

// The language the app shows, parsed once from the stored "LocalizeSetting"
// ("English" or "Japanese"; unset reads Japanese, the templates' own).
enum class Language { Japanese, English };

// English only for exactly "English", as the setting has always read.
constexpr Language LanguageOf(std::string_view stored) {
    return stored == "English" ? Language::English : Language::Japanese;
}

// The stored spelling: "English" or "Japanese".
constexpr std::string_view LanguageName(Language language) {
    return language == Language::English ? "English" : "Japanese";
}

// One text the app shows, in both languages: every text the app writes is
// one such row, so a new text is never English alone.
struct LocalizedText {
    std::string_view english;
    std::string_view japanese;

    constexpr std::string_view In(Language language) const {
        return language == Language::English ? english : japanese;
    }
};

// The row's text with "{0}", "{1}", … replaced by the values in order: the
// numbers of a formatted text stand where each language puts them.
// Placeholders without a value stay as they are.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace pushfold
