#include "engine/Resources.h"

#include <system_error>
#include <utility>

#include "engine/AssetFolders.h"

namespace pushfold {

std::string_view ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::Template:
            return "template";
        case ResourceType::Sprite:
            return "sprite";
        case ResourceType::AudioClip:
            return "audio clip";
        case ResourceType::Font:
            return "font";
    }
    return "resource";
}

ResourceNotFoundError::ResourceNotFoundError(std::string message, std::vector<std::filesystem::path> tried)
    : std::runtime_error(std::move(message)), tried_(std::move(tried)) {}

Resources::Resources() : roots_(DefaultRoots()) {}

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

Resources& Resources::Global() {
    static Resources instance;
    return instance;
}

std::vector<std::filesystem::path> Resources::DefaultRoots() {
    return AssetFolders::Search(AssetFolders::OfThisProcess()).roots;
}

const std::vector<std::string_view>& Resources::Extensions(ResourceType type) {
    static const std::vector<std::string_view> templates = {".json"};
    // WebP: the web package holds its art so, smaller than PNG.
    static const std::vector<std::string_view> sprites = {".png", ".webp", ".svg"};
    static const std::vector<std::string_view> audio = {".wav", ".ogg"};
    static const std::vector<std::string_view> fonts = {".otf", ".ttf"};
    switch (type) {
        case ResourceType::Template:
            return templates;
        case ResourceType::Sprite:
            return sprites;
        case ResourceType::AudioClip:
            return audio;
        case ResourceType::Font:
            return fonts;
    }
    return templates;
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    roots_ = std::move(roots);
    ++generation_;
    const std::lock_guard lock(foundMutex_);
    for (auto& found : found_) {
        found.clear();
    }
}

void Resources::CheckPath(std::string_view resourcePath) {
    auto fail = [&](std::string_view why) {
        throw BadResourcePathError("bad resource path \"" + std::string(resourcePath) +
                                   "\": " + std::string(why));
    };
    if (resourcePath.empty()) {
        fail("empty");
    }
    if (resourcePath.front() == '/') {
        fail("must be relative to the asset folders");
    }
    if (resourcePath.find('\\') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos) {
        fail("backslash or NUL character");
    }
    std::size_t begin = 0;
    while (begin <= resourcePath.size()) {
        std::size_t end = resourcePath.find('/', begin);
        if (end == std::string_view::npos) {
            end = resourcePath.size();
        }
        std::string_view piece = resourcePath.substr(begin, end - begin);
        if (piece.empty()) {
            fail("empty piece between slashes");
        }
        if (piece == "." || piece == "..") {
            fail("\".\" and \"..\" are not allowed");
        }
        begin = end + 1;
    }
}

std::optional<std::filesystem::path> Resources::Search(std::string_view resourcePath, ResourceType type,
                                                       std::vector<std::filesystem::path>* tried) const {
    static_assert(static_cast<std::size_t>(ResourceType::Font) + 1 ==
                  std::tuple_size_v<decltype(found_)>);
    auto& found = found_[static_cast<std::size_t>(type)];
    {
        const std::lock_guard lock(foundMutex_);
        if (auto it = found.find(resourcePath); it != found.end()) {
            return it->second;
        }
    }
    CheckPath(resourcePath);
    for (const auto& root : roots_) {
        for (std::string_view extension : Extensions(type)) {
            std::filesystem::path candidate = root / (std::string(resourcePath) + std::string(extension));
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                const std::lock_guard lock(foundMutex_);
                found.emplace(std::string(resourcePath), candidate);
                return candidate;
            }
            if (tried) {
                tried->push_back(std::move(candidate));
            }
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath, ResourceType type) const {
    return Search(resourcePath, type, nullptr);
}

std::filesystem::path Resources::Locate(std::string_view resourcePath, ResourceType type) const {
    std::vector<std::filesystem::path> tried;
    if (auto found = Search(resourcePath, type, &tried)) {
        return *found;
    }
    std::string message =
        "no " + std::string(ResourceTypeName(type)) + " \"" + std::string(resourcePath) + "\"";
    if (tried.empty()) {
        message += " (no asset folders set)";
    } else {
        message += " (tried";
        for (std::size_t i = 0; i < tried.size(); ++i) {
            message += (i == 0 ? " " : ", ") + tried[i].string();
        }
        message += ")";
    }
    throw ResourceNotFoundError(std::move(message), std::move(tried));
}

}  // namespace pushfold
