#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pushfold {

// A template that cannot be built: bad JSON, an unknown component type, a
// field of the wrong type, a missing or recursive nested template. what() is
// one line, "<file>: <JSON pointer>: <what is wrong>", followed by where the
// template was placed from when the fault lies in a nested one.
class TemplateError : public std::runtime_error {
public:
    TemplateError(std::string file, std::string pointer, std::string message);
    // The same fault seen from the template that placed the broken one.
    TemplateError(const TemplateError& inner, std::string_view placedByFile, std::string_view placedAt);

    const std::string& File() const { return file_; }
    const std::string& Pointer() const { return pointer_; }
    const std::string& Message() const { return message_; }

private:
    static std::string Format(const std::string& file, const std::string& pointer,
                              const std::string& message);

    std::string file_;
    std::string pointer_;
    std::string message_;
};

}  // namespace pushfold
