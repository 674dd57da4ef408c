/*
 * Builds the one-line text of a template fault and keeps its file, pointer and message apart for
 * the accessors.
 */
#include "engine/TemplateError.h"

#include <utility>

namespace pushfold {

// The base is initialised first, so Format reads the strings before they are moved from.
TemplateError::TemplateError(std::string file, std::string pointer, std::string message)
    : std::runtime_error(Format(file, pointer, message)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      message_(std::move(message)) {}

// File, pointer and message stay those of the inner fault; just what() grows, by one "(placed by
// b.json: /template)" per level.
TemplateError::TemplateError(const TemplateError& inner, std::string_view placedByFile,
                             std::string_view placedAt)
    : std::runtime_error(std::string(inner.what()) + " (placed by " + std::string(placedByFile) + ": " +
                         std::string(placedAt.empty() ? "/" : placedAt) + ")"),
      file_(inner.file_),
      pointer_(inner.pointer_),
      message_(inner.message_) {}

std::string TemplateError::Format(const std::string& file, const std::string& pointer,
                                  const std::string& message) {
    std::string out = file;
    out += ": ";
    if (!pointer.empty()) {
        out += pointer;
        out += ": ";
    }
    out += message;
    return out;
}

}  // namespace pushfold
