#include "text/Language.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

TEST(Language, OnlyTheExactStoredEnglishReadsEnglish) {
    EXPECT_EQ(LanguageOf("English"), Language::English);
    for (const char* stored : {"Japanese", "", "english", "English ", "Deutsch"}) {
        EXPECT_EQ(LanguageOf(stored), Language::Japanese) << '"' << stored << '"';
    }
    EXPECT_EQ(LanguageName(Language::English), "English");
    EXPECT_EQ(LanguageName(Language::Japanese), "Japanese");
}

TEST(Language, ARowGivesTheTextOfEachLanguage) {
    constexpr LocalizedText row{"Fold", "フォールド"};
    EXPECT_EQ(row.In(Language::English), "Fold");
    EXPECT_EQ(row.In(Language::Japanese), "フォールド");
}

TEST(Language, FillPutsEachValueWhereItsLanguageWantsIt) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    const Case cases[] = {
        {"{0} behind", "3 behind"},  {"後ろ：{0}人", "後ろ：3人"},
        {"{1} of {0}", "4.16 of 3"}, {"{0}{0}", "33"},
        {"{2} stays", "{2} stays"},  // no third value
        {"{x} {} {", "{x} {} {"},    // not placeholders
        {"{123}", "{123}"},          {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fill(c.pattern, {"3", "4.16"}), c.filled) << c.pattern;
    }
}

}  // namespace
}  // namespace pushfold
