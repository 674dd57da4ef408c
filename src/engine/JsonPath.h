#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pushfold {

// One step of the way from a JSON document's root to the value being read,
// kept on the stack while a template is walked. Only an error turns it into
// text (a JSON pointer such as "/children/2/components/0/color"), so a clean
// load pays nothing for it. A step must not outlive its parent.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(const JsonPath& parent, std::string_view key) : parent_(&parent), key_(key) {}
    JsonPath(const JsonPath& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
    JsonPath& operator=(const JsonPath&) = delete;

    // "" for the document root; keys escaped as JSON pointers want ("~0", "~1").
    std::string ToString() const;

private:
    void Append(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

}  // namespace pushfold
