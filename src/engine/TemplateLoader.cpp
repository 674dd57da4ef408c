#include "engine/TemplateLoader.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ComponentFields.h"
#include "engine/JsonPath.h"
#include "engine/TemplateError.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

using Json = nlohmann::json;

std::string_view LastPiece(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// nlohmann's parse errors open with an id and a position of their own; keep
// only the description and give the position as line and column.
std::string DescribeParseError(const Json::parse_error& e, std::string_view text) {
    std::size_t offset = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string what = e.what();
    std::size_t at = what.find("parse error");
    if (at != std::string::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) +
           ": invalid JSON: " + what;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        throw TemplateError(file.string(), "", "cannot read: " + ec.message());
    }
    if (size > TemplateLoader::kMaxFileBytes) {
        throw TemplateError(file.string(), "",
                            "larger than " + std::to_string(TemplateLoader::kMaxFileBytes) + " bytes");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        throw TemplateError(file.string(), "", "cannot read");
    }
    return text;
}

// Pops the resource path pushed for a template under construction, however
// the construction ends.
class LoadingGuard {
public:
    LoadingGuard(std::vector<std::string>& stack, std::string_view path) : stack_(stack) {
        stack_.emplace_back(path);
    }
    ~LoadingGuard() { stack_.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    std::vector<std::string>& stack_;
};

}  // namespace

// Walks one parsed file and builds its prototype tree.
class TemplateLoader::Builder {
public:
    Builder(TemplateLoader& loader, const std::string& file) : loader_(loader), file_(file) {}

    std::unique_ptr<Node> BuildNode(const Json& json, const JsonPath& where, std::size_t depth,
                                    std::string_view defaultName) {
        if (!json.is_object()) {
            Fail(where, "expected an object describing a node");
        }
        if (depth > kMaxDepth) {
            Fail(where, "nodes nested more than " + std::to_string(kMaxDepth) + " deep");
        }
        ComponentFields keys(json, file_, where);

        std::unique_ptr<Node> node;
        if (const Json* placed = keys.Raw("template")) {
            node = Place(*placed, JsonPath(where, "template"), depth);
        } else {
            node = std::make_unique<Node>(std::string(defaultName));
            CountNodes(1, where);
            maxDepth_ = std::max(maxDepth_, depth);
        }

        ApplyKeys(*node, keys, where, depth);
        keys.CheckAllRead("a node");
        return node;
    }

    std::size_t NodeCount() const { return nodeCount_; }
    std::size_t Depth() const { return maxDepth_; }

private:
    // The keys a node and an override share; `depth` is the node's level.
    void ApplyKeys(Node& node, ComponentFields& keys, const JsonPath& where, std::size_t depth) {
        std::string name;
        if (keys.Read("name", name)) {
            if (name.empty() || name.find('/') != std::string::npos) {
                keys.Fail("name", "expected a name that is not empty and has no \"/\"");
            }
            node.SetName(std::move(name));
        }
        Vector3 position = node.GetLocalPosition();
        if (keys.Read("position", position)) {
            node.SetLocalPosition(position);
        }
        if (const Json* scale = keys.Raw("scale")) {
            node.SetLocalScale(ReadScale(*scale, node.GetLocalScale(), JsonPath(where, "scale")));
        }
        if (const Json* rotation = keys.Raw("rotation")) {
            node.SetLocalRotation(
                ReadRotation(*rotation, node.GetLocalRotation(), JsonPath(where, "rotation")));
        }
        bool active = true;
        if (keys.Read("active", active)) {
            node.SetActive(active);
        }
        if (const Json* components = keys.Raw("components")) {
            AddComponents(node, *components, JsonPath(where, "components"));
        }
        if (const Json* children = keys.Raw("children")) {
            JsonPath childrenPath(where, "children");
            if (!children->is_array()) {
                Fail(childrenPath, "expected an array of nodes");
            }
            for (std::size_t i = 0; i < children->size(); ++i) {
                node.AddChild(BuildNode((*children)[i], JsonPath(childrenPath, i), depth + 1, "Node"));
            }
        }
        if (const Json* overrides = keys.Raw("overrides")) {
            ApplyOverrides(node, *overrides, JsonPath(where, "overrides"), depth);
        }
        if (const Json* compact = keys.Raw("compact")) {
            ApplyCompact(node, *compact, JsonPath(where, "compact"), depth);
        }
    }

    // {<node keys but template>}: the node's form on a compact screen, read
    // after its other keys. On a screen that is not compact it is still
    // read, on a copy that is thrown away, so a fault shows on every screen.
    void ApplyCompact(Node& node, const Json& compact, const JsonPath& where, std::size_t depth) {
        if (!compact.is_object()) {
            Fail(where, "expected an object of node keys");
        }
        ComponentFields keys(compact, file_, where);
        if (loader_.compact_) {
            ApplyKeys(node, keys, where, depth);
        } else {
            const std::size_t nodeCount = nodeCount_;
            const std::size_t maxDepth = maxDepth_;
            std::unique_ptr<Node> probe = node.Clone();
            ApplyKeys(*probe, keys, where, depth);
            nodeCount_ = nodeCount;
            maxDepth_ = maxDepth;
        }
        keys.CheckAllRead("a compact form");
    }

    // {"<path below the node>": {<node keys but template>}, ...}: changes
    // nodes inside a placed copy, such as the label of a button.
    void ApplyOverrides(Node& node, const Json& overrides, const JsonPath& where, std::size_t depth) {
        if (!overrides.is_object()) {
            Fail(where, "expected an object from node paths to changes");
        }
        for (const auto& [path, change] : overrides.items()) {
            JsonPath changePath(where, path);
            std::size_t levels = 1;
            bool wellFormed = !path.empty() && path.front() != '/' && path.back() != '/' &&
                              path.find("//") == std::string::npos;
            levels += static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
            Node* target = wellFormed ? node.TryFind(path) : nullptr;
            if (!target) {
                Fail(changePath, "no node \"" + path + "\" below \"" + node.GetName() + "\"");
            }
            if (!change.is_object()) {
                Fail(changePath, "expected an object of node keys");
            }
            ComponentFields keys(change, file_, changePath);
            ApplyKeys(*target, keys, changePath, depth + levels);
            keys.CheckAllRead("a node override");
        }
    }

    [[noreturn]] void Fail(const JsonPath& where, std::string message) const {
        throw TemplateError(file_, where.ToString(), std::move(message));
    }

    void CountNodes(std::size_t count, const JsonPath& where) {
        nodeCount_ += count;
        if (nodeCount_ > kMaxNodes) {
            Fail(where, "the template grows past " + std::to_string(kMaxNodes) + " nodes");
        }
    }

    std::unique_ptr<Node> Place(const Json& value, const JsonPath& where, std::size_t depth) {
        if (!value.is_string()) {
            Fail(where, "expected the resource path of a template");
        }
        const std::string& path = value.get_ref<const std::string&>();
        auto& loading = loader_.loading_;
        if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
            std::string chain;
            for (const auto& step : loading) {
                chain += step + " -> ";
            }
            Fail(where, "template recursion: " + chain + path);
        }
        if (loading.size() >= kMaxPlacementDepth) {
            Fail(where, "templates placed more than " + std::to_string(kMaxPlacementDepth) + " deep");
        }
        const Prototype* placed = nullptr;
        try {
            placed = &loader_.LoadPrototype(path);
        } catch (const TemplateError& e) {
            throw TemplateError(e, file_, where.ToString());
        } catch (const std::exception& e) {  // missing file, bad path
            Fail(where, e.what());
        }
        if (depth + placed->depth - 1 > kMaxDepth) {
            Fail(where, "nodes nested more than " + std::to_string(kMaxDepth) + " deep");
        }
        CountNodes(placed->nodeCount, where);
        maxDepth_ = std::max(maxDepth_, depth + placed->depth - 1);
        return placed->root->Clone();
    }

    Vector3 ReadScale(const Json& value, Vector3 scale, const JsonPath& where) const {
        float uniform = 0;
        if (ComponentFields::AsFloat(value, uniform)) {
            return {uniform, uniform, uniform};
        }
        if (value.is_array() && (value.size() == 2 || value.size() == 3) &&
            ComponentFields::AsFloat(value[0], scale.x) && ComponentFields::AsFloat(value[1], scale.y) &&
            (value.size() == 2 || ComponentFields::AsFloat(value[2], scale.z))) {
            return scale;
        }
        Fail(where, "expected a number or an array of 2 or 3 numbers");
    }

    Vector3 ReadRotation(const Json& value, Vector3 rotation, const JsonPath& where) const {
        if (ComponentFields::AsFloat(value, rotation.z)) {
            return rotation;
        }
        if (value.is_array() && value.size() == 3 && ComponentFields::AsFloat(value[0], rotation.x) &&
            ComponentFields::AsFloat(value[1], rotation.y) &&
            ComponentFields::AsFloat(value[2], rotation.z)) {
            return rotation;
        }
        Fail(where, "expected a number (degrees about z) or an array of 3 numbers");
    }

    void AddComponents(Node& node, const Json& list, const JsonPath& where) {
        if (!list.is_array()) {
            Fail(where, "expected an array of components");
        }
        // Components of a placed template that an entry here already changed.
        std::vector<const Component*> changed;
        for (std::size_t i = 0; i < list.size(); ++i) {
            JsonPath entryPath(where, i);
            const Json& entry = list[i];
            if (!entry.is_object()) {
                Fail(entryPath, "expected an object with a \"type\"");
            }
            ComponentFields fields(entry, file_, entryPath);
            const Json* type = fields.Raw("type");
            if (!type) {
                Fail(entryPath, "a component needs a \"type\"");
            }
            if (!type->is_string()) {
                fields.Fail("type", "expected the registered name of a component type");
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            const ComponentRegistry::Entry* registered = loader_.registry_.Find(typeName);
            if (!registered) {
                fields.Fail("type", "unknown component type \"" + typeName + "\"");
            }

            Component* target = nullptr;
            for (const auto& existing : node.GetComponentList()) {
                if (existing->TypeName() == typeName &&
                    std::find(changed.begin(), changed.end(), existing.get()) == changed.end()) {
                    target = existing.get();
                    break;
                }
            }
            try {
                if (!target) {
                    std::unique_ptr<Component> made = registered->factory ? registered->factory() : nullptr;
                    if (!made) {
                        Fail(entryPath, "the factory of \"" + typeName + "\" made nothing");
                    }
                    target = node.AddComponent(std::move(made));
                }
                changed.push_back(target);
                if (registered->reader) {
                    registered->reader(*target, fields);
                }
            } catch (const TemplateError&) {
                throw;
            } catch (const std::exception& e) {
                Fail(entryPath, typeName + ": " + e.what());
            }
            fields.CheckAllRead(typeName);
        }
    }

    TemplateLoader& loader_;
    const std::string& file_;
    std::size_t nodeCount_ = 0;
    std::size_t maxDepth_ = 0;
};

TemplateLoader::TemplateLoader(Resources& resources, ComponentRegistry& registry)
    : resources_(resources), registry_(registry), cacheGeneration_(resources.GetGeneration()) {}

TemplateLoader::~TemplateLoader() = default;

TemplateLoader& TemplateLoader::Global() {
    static TemplateLoader instance(Resources::Global(), ComponentRegistry::Global());
    return instance;
}

void TemplateLoader::ClearCache() {
    for (auto& cache : caches_) {
        cache.clear();
    }
}

bool TemplateLoader::IsCached(std::string_view resourcePath) const {
    const auto& cache = caches_[compact_ ? 1 : 0];
    return cacheGeneration_ == resources_.GetGeneration() && cache.find(resourcePath) != cache.end();
}

TemplateLoader::Prototype TemplateLoader::Build(std::string_view text, std::string file,
                                                std::string_view defaultName) {
    Json json;
    try {
        json = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw TemplateError(file, "", DescribeParseError(e, text));
    }
    Prototype prototype;
    prototype.file = std::move(file);
    Builder builder(*this, prototype.file);
    prototype.root = builder.BuildNode(json, JsonPath(), 1, defaultName);
    prototype.nodeCount = builder.NodeCount();
    prototype.depth = builder.Depth();
    return prototype;
}

const TemplateLoader::Prototype& TemplateLoader::LoadPrototype(std::string_view resourcePath) {
    if (cacheGeneration_ != resources_.GetGeneration()) {
        ClearCache();
        cacheGeneration_ = resources_.GetGeneration();
    }
    auto& cache = caches_[compact_ ? 1 : 0];
    if (auto it = cache.find(resourcePath); it != cache.end()) {
        return it->second;
    }
    std::filesystem::path file = resources_.Locate(resourcePath, ResourceType::Template);
    LoadingGuard guard(loading_, resourcePath);
    Prototype prototype = Build(ReadFile(file), file.string(), LastPiece(resourcePath));
    return cache.emplace(std::string(resourcePath), std::move(prototype)).first->second;
}

const Node& TemplateLoader::LoadOrThrow(std::string_view resourcePath) {
    return *LoadPrototype(resourcePath).root;
}

Result<std::unique_ptr<Node>> TemplateLoader::TryInstantiate(std::string_view resourcePath) {
    try {
        return LoadOrThrow(resourcePath).Clone();
    } catch (const ResourceNotFoundError& e) {
        // A template it places may be the one missing: then this one is broken.
        if (auto file = resources_.Find(resourcePath, ResourceType::Template)) {
            return Failure{Failure::Kind::Broken, e.what(), {file->string()}};
        }
        Failure failure{Failure::Kind::NotFound, e.what(), {}};
        for (const auto& file : e.Tried()) {
            failure.tried.push_back(file.string());
        }
        return failure;
    } catch (const BadResourcePathError& e) {
        // A path that names no file at all ("a/../b"): nothing was tried.
        return Failure{Failure::Kind::Broken, e.what(), {}};
    } catch (const std::exception& e) {
        Failure failure{Failure::Kind::Broken, e.what(), {}};
        // The path was good (it was looked up before the build failed).
        if (auto file = resources_.Find(resourcePath, ResourceType::Template)) {
            failure.tried.push_back(file->string());
        }
        return failure;
    }
}

const Node* TemplateLoader::Load(std::string_view resourcePath, IfMissing ifMissing) {
    try {
        return &LoadOrThrow(resourcePath);
    } catch (const ResourceNotFoundError& e) {
        if (ifMissing == IfMissing::LogError) {
            Log::Error("template " + std::string(resourcePath) + ": " + e.what());
        }
    } catch (const std::exception& e) {
        Log::Error("template " + std::string(resourcePath) + ": " + e.what());
    }
    return nullptr;
}

std::unique_ptr<Node> TemplateLoader::Instantiate(std::string_view resourcePath, IfMissing ifMissing) {
    Result<std::unique_ptr<Node>> built = TryInstantiate(resourcePath);
    if (built) {
        return std::move(*built);
    }
    if (built.failure().kind == Failure::Kind::Broken || ifMissing == IfMissing::LogError) {
        Log::Error("template " + std::string(resourcePath) + ": " + built.failure().what);
    }
    return nullptr;
}

std::unique_ptr<Node> TemplateLoader::InstantiateFromText(std::string_view text, std::string_view fileName) {
    try {
        std::string stem = std::filesystem::path(fileName).stem().string();
        return Build(text, std::string(fileName), stem.empty() ? "Node" : stem).root;
    } catch (const std::exception& e) {
        Log::Error("template " + std::string(fileName) + ": " + e.what());
        return nullptr;
    }
}

}  // namespace pushfold
