#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pushfold {

// What a resource path is loaded as; each kind has its own file endings,
// tried in the order listed in Resources::Extensions.
enum class ResourceType { Template, Sprite, AudioClip, Font };

std::string_view ResourceTypeName(ResourceType type);  // "template", "sprite", "audio clip", "font"

// A resource path that is empty, absolute, or steps outside the roots.
class BadResourcePathError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// No file for a resource path under any root; what() lists every file tried.
class ResourceNotFoundError : public std::runtime_error {
public:
    ResourceNotFoundError(std::string message, std::vector<std::filesystem::path> tried);
    const std::vector<std::filesystem::path>& Tried() const { return tried_; }

private:
    std::vector<std::filesystem::path> tried_;
};

// The ordered list of asset folders and the lookup of a resource path in
// them. A resource path is slash-separated and has no file ending
// ("Layout/Title/Layout_Title", "CardImage/4Color/As"); the first root holding
// a file with one of the type's endings wins. The default roots are the ones
// AssetFolders finds: PUSHFOLD_ASSETS, an installed share/pushfold/, or in a
// build tree the source tree's assets/ (hand-written templates, SVG art), then
// the build tree's assets/ (art generated at build time); none when nothing is
// found. Files found are remembered until the roots change (a card dealt
// asks for its face every hand); a miss looks at the disk again each time.
class Resources {
public:
    // Starts with DefaultRoots().
    Resources();
    explicit Resources(std::vector<std::filesystem::path> roots);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The instance the app and the asset registry use.
    static Resources& Global();
    static std::vector<std::filesystem::path> DefaultRoots();
    static const std::vector<std::string_view>& Extensions(ResourceType type);

    const std::vector<std::filesystem::path>& GetRoots() const { return roots_; }
    void SetRoots(std::vector<std::filesystem::path> roots);
    // Goes up on every SetRoots, so that caches keyed on paths know to drop
    // (this one's own included).
    std::uint64_t GetGeneration() const { return generation_; }

    // The file found, or null; throws BadResourcePathError for a path that
    // could reach outside the roots.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath, ResourceType type) const;
    // As Find, but a missing file throws ResourceNotFoundError.
    std::filesystem::path Locate(std::string_view resourcePath, ResourceType type) const;

    // Throws BadResourcePathError unless the path is relative, has no empty,
    // "." or ".." piece, and no backslash or NUL.
    static void CheckPath(std::string_view resourcePath);

private:
    std::optional<std::filesystem::path> Search(std::string_view resourcePath, ResourceType type,
                                                std::vector<std::filesystem::path>* tried) const;

    std::vector<std::filesystem::path> roots_;
    std::uint64_t generation_ = 0;
    // One map per ResourceType: resource path to the file found for it.
    mutable std::mutex foundMutex_;
    mutable std::array<std::map<std::string, std::filesystem::path, std::less<>>, 4> found_;
};

}  // namespace pushfold
