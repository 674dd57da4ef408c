/*
 * Estimates line widths without a font by decoding UTF-8 and adding a fixed share of the em per
 * code point. LineWidth sums its runs through RunWidth, which has NextCodePoint advance a shared
 * index.
 */
#include "engine/TextMeasurer.h"

namespace pushfold {

namespace {

// Decodes one code point; a malformed byte counts as one narrow character.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). Each path advances i by at least one, which ends RunWidth's loop.
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if (b0 >= 0xC0 && b0 < 0xE0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 < 0xF8) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return U'?';
    }
    // i + extra is the sequence's last byte. A cut-off sequence consumes one byte only, so a
    // trailing E4 B8 counts as two narrow characters.
    if (i + extra >= s.size()) {
        ++i;
        return U'?';
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'?';
        }
        // Each continuation byte adds six bits: E4 B8 AD gives 4, 0x138, then 0x4E2D, which is
        // wide.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

float EstimateTextMeasurer::RunWidth(std::string_view utf8, float emSize) {
    float width = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Widths add up in ems and scale once: "ab" at em 20 is 1.2 x 20 = 24.
        width += IsWide(NextCodePoint(utf8, i)) ? 1.0f : 0.6f;
    }
    return width * emSize;
}

float EstimateTextMeasurer::LineWidth(const std::vector<TextRun>& line, float emSize) const {
    float width = 0;
    for (const auto& run : line) {
        width += RunWidth(run.text, emSize) * (run.bold ? 1.05f : 1.0f);
    }
    return width;
}

}  // namespace pushfold
