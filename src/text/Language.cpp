#include "text/Language.h"

#include <vector>

namespace pushfold {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> args(values);
    std::string out;
    out.reserve(pattern.size());
    for (size_t at = 0; at < pattern.size();) {
        const size_t close = pattern.find('}', at);
        if (pattern[at] == '{' && close != std::string_view::npos && close > at + 1 && close <= at + 3) {
            const std::string_view digits = pattern.substr(at + 1, close - at - 1);
            size_t index = 0;
            bool number = true;
            for (char c : digits) {
                number = number && c >= '0' && c <= '9';
                index = index * 10 + static_cast<size_t>(c - '0');
            }
            if (number && index < args.size()) {
                out += args[index];
                at = close + 1;
                continue;
            }
        }
        out += pattern[at];
        ++at;
    }
    return out;
}

}  // namespace pushfold
