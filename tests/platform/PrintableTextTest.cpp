/*
 * Compares the escaped, single-line form of awkward strings with the exact text expected, then
 * checks how long input is shortened.
 */
#include "platform/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace pushfold {
namespace {

TEST(PrintableLine, ShowsControlsFormattingAndBadBytesEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"「英語」に切り替え　人", "「英語」に切り替え　人"},  // ideographic space stays
        {"tab\there", "tab\\x09here"},
        {"line\nbreak\r", "line\\x0abreak\\x0d"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"esc\x1b[31mred\x7f", "esc\\x1b[31mred\\x7f"},
        {"next\u0085line", "next\\u{0085}line"},
        {"gro\u202eevil", "gro\\u{202e}evil"},
        {"zero\u200bwidth\ufeff", "zero\\u{200b}width\\u{feff}"},
        {"bad \xff\xfe end", "bad \\xff\\xfe end"},
        {"cut \xe3\x81", "cut \\xe3\\x81"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(PrintableLine(c.text), c.shown);
    }
}

TEST(PrintableLine, ALongTextIsCutAtACharacterWithItsSize) {
    EXPECT_EQ(PrintableLine(std::string(10, 'a'), 10), "aaaaaaaaaa");
    // The limit is inclusive: ten bytes pass whole and the eleventh brings the cut. The suffix
    // comes on top of the limit.
    EXPECT_EQ(PrintableLine(std::string(11, 'a'), 10), "aaaaaaaaaa... (11 bytes in all)");
    // Three-byte characters: the cut never splits one.
    EXPECT_EQ(PrintableLine("英語英語", 8), "英語... (12 bytes in all)");
    std::string huge(10 * 1024 * 1024, '\0');
    std::string shown = PrintableLine(huge);
    // The bound covers escapes and suffix together.
    EXPECT_LT(shown.size(), 400u);
    EXPECT_EQ(shown.find('\0'), std::string::npos);
    EXPECT_NE(shown.find("10485760 bytes in all"), std::string::npos);
}

}  // namespace
}  // namespace pushfold
