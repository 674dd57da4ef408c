#include "framework/HttpText.h"

namespace pushfold {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

struct Sequence {
    bool valid = false;
    std::size_t length = 1;  // bytes taken: the sequence, or its broken prefix
};

// The sequence at `i`. A broken one takes its longest prefix that could
// still have been valid (at least one byte), so each becomes one U+FFFD.
Sequence ReadSequence(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) {
        return {true, 1};
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) {
            low = 0xA0;  // overlong below
        } else if (c == 0xED) {
            high = 0x9F;  // surrogates above
        }
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) {
            low = 0x90;  // overlong below
        } else if (c == 0xF4) {
            high = 0x8F;  // beyond U+10FFFF above
        }
    } else {
        return {false, 1};
    }
    std::size_t k = 1;
    for (; k < length && i + k < s.size(); ++k) {
        const unsigned char next = at(i + k);
        const bool fits = k == 1 ? next >= low && next <= high : IsContinuation(next);
        if (!fits) {
            break;
        }
    }
    return {k == length, k};
}

std::string_view KindName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "None";
        case HttpFailure::Refused:
            return "Refused";
        case HttpFailure::Connection:
            return "Connection";
        case HttpFailure::Timeout:
            return "Timeout";
        case HttpFailure::HttpStatus:
            return "HttpStatus";
        case HttpFailure::Cancelled:
            return "Cancelled";
        case HttpFailure::Transfer:
            return "Transfer";
    }
    return "Unknown";
}

}  // namespace

std::string DecodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence sequence = ReadSequence(bytes, i);
        if (sequence.valid) {
            out.append(bytes.substr(i, sequence.length));
        } else {
            out.append(kReplacement);
        }
        i += sequence.length;
    }
    return out;
}

std::string DescribeHttpFailure(const HttpResult& result) {
    std::string text(KindName(result.failure));
    text += ": ";
    text += result.error.empty() ? "the request failed" : result.error;
    return text;
}

HttpTextAction OrNoTextAction(HttpTextAction action) {
    if (action) {
        return action;
    }
    static const HttpTextAction none = [](const std::string&) {};
    return none;
}

}  // namespace pushfold
