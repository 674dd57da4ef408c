#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pushfold {

// The length of the UTF-8 character that starts at text[at] and the code
// point in `out`; 0 when the bytes there are no valid UTF-8 (overlong,
// surrogate, cut short, beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& out);

// Characters that change how a terminal shows the rest of a line, or hide:
// C0 and C1 controls, DEL, and the bidirectional and zero-width formatting
// marks (U+202E turns the text after it around).
bool IsControlOrFormatting(char32_t c);

// The above, and every space other than U+0020 (U+00A0, U+3000, ...): what
// may not stand in a URL that looks whole.
bool IsSpaceOrControl(char32_t c);

// `text` fit for one line of a log or an error: the characters above and the
// bytes that are no UTF-8 shown as \xNN or \u{NNNN}, and a text longer than
// `limit` bytes cut at a character, with the size it had.
std::string PrintableLine(std::string_view text, size_t limit = 300);

}  // namespace pushfold
