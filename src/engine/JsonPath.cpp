/*
 * Builds the pointer text by recursing up to the parentless root before appending, so steps come
 * out root first; key "a/b~c" becomes "/a~1b~0c".
 */
#include "engine/JsonPath.h"

namespace pushfold {

std::string JsonPath::ToString() const {
    std::string out;
    Append(out);
    return out;
}

void JsonPath::Append(std::string& out) const {
    if (!parent_) {
        return;
    }
    parent_->Append(out);
    out += '/';
    if (isIndex_) {
        out += std::to_string(index_);
        return;
    }
    for (char c : key_) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

}  // namespace pushfold
