#include "platform/PrintableText.h"

#include <cstdio>

namespace pushfold {

size_t DecodeUtf8(std::string_view text, size_t at, char32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, c = lead & 0x1f, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, c = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (byte(i) & 0x3f);
    }
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
        return 0;
    }
    out = c;
    return length;
}

bool IsControlOrFormatting(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) ||
           c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

bool IsSpaceOrControl(char32_t c) {
    return c == 0x20 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f ||
           c == 0x205f || c == 0x3000 || IsControlOrFormatting(c);
}

std::string PrintableLine(std::string_view text, size_t limit) {
    std::string out;
    size_t at = 0;
    char escaped[16];
    while (at < text.size()) {
        char32_t c = 0;
        size_t length = DecodeUtf8(text, at, c);
        if (out.size() + (length == 0 ? 4 : length) > limit) {
            break;
        }
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[at]));
            out += escaped;
            at += 1;
        } else if (IsControlOrFormatting(c)) {
            if (c < 0x80) {
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
            } else {
                std::snprintf(escaped, sizeof escaped, "\\u{%04x}", static_cast<unsigned>(c));
            }
            out += escaped;
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    if (at < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes in all)";
    }
    return out;
}

}  // namespace pushfold
