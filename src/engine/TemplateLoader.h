#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "platform/Result.h"

namespace pushfold {

// Builds scene trees from JSON templates under the asset folders. A template
// describes one node and, through "children", the nodes below it. Every key
// is optional; write only what differs from a fresh node:
//
//   {
//     "name": "Layout_Title",
//     "components": [{"type": "Layout_Title"}],
//     "children": [
//       {"name": "Logo", "position": [0, 220],
//        "components": [{"type": "Sprite", "image": "Vek/WhiteRect", "color": "#1e6b3a"}]},
//       {"template": "Parts/Button", "name": "ButtonStart", "position": [0, -160],
//        "overrides": {"Text": {"components": [{"type": "TextLabel", "text": "Start"}]}}},
//       {"name": "Popup_TrophyHelp", "active": false, "position": [0, 0, -1000]}
//     ]
//   }
//
// Node keys:
//   name        text without "/"; a file's top node defaults to the last piece
//               of its resource path, a placed template keeps its own name
//   position    [x, y] or [x, y, z] (z kept when left out)
//   scale       a number (uniform) or [x, y] / [x, y, z]
//   rotation    a number (degrees about z) or [x, y, z] in degrees
//   active      true or false
//   components  [{"type": "<registered type name>", <its fields>...}, ...]
//   children    [<node>, ...]
//   template    the resource path of another template to place here. The
//               keys beside it override the placed copy: name, transform and
//               active replace its values; a component entry whose type the
//               placed top node has changes that component's fields (the
//               first unchanged one of that type), any other is added;
//               children are added after the placed ones.
//   overrides   {"<path below this node>": {<node keys but template>}, ...}
//               changes nodes inside the placed copy the same way, such
//               as the label of a button: {"Text": {"active": false}}.
//   compact     {<node keys but template>}: the node's form on a compact
//               screen (Screen::IsCompact, a phone), read after every other
//               key: its own position, its components' fields, "overrides"
//               for nodes below it. Elsewhere it is checked and left out.
// Comments (// and /* */) are allowed. An unknown key or field is an error.
//
// Each template is parsed once and kept as an inert prototype tree;
// Instantiate hands out copies. A broken template is reported as one error
// line in the log naming the file and the JSON pointer of the fault, and
// the caller gets null. Main thread only.
class TemplateLoader {
public:
    enum class IfMissing { LogError, Quiet };

    // Guards against absurd input: node nesting (placed templates counted),
    // templates placing templates, nodes in one template, bytes in one file.
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxPlacementDepth = 32;
    static constexpr std::size_t kMaxNodes = 100000;
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    TemplateLoader(Resources& resources, ComponentRegistry& registry);
    TemplateLoader(const TemplateLoader&) = delete;
    TemplateLoader& operator=(const TemplateLoader&) = delete;
    ~TemplateLoader();

    // Over Resources::Global() and ComponentRegistry::Global().
    static TemplateLoader& Global();

    // A new inert tree (no parent) built from the template at a resource
    // path, or what failed: NotFound with every file tried, or Broken with
    // the file and the fault. Logs nothing; the caller says it once.
    Result<std::unique_ptr<Node>> TryInstantiate(std::string_view resourcePath);
    // As TryInstantiate, but null after an error line. With IfMissing::Quiet a template
    // that does not exist at all gives null without a line, for callers that
    // report a missing asset in their own words.
    std::unique_ptr<Node> Instantiate(std::string_view resourcePath,
                                      IfMissing ifMissing = IfMissing::LogError);
    // The cached prototype itself (copy it with Clone, never change it), or
    // null as for Instantiate. Valid until the cache is cleared.
    const Node* Load(std::string_view resourcePath, IfMissing ifMissing = IfMissing::LogError);
    // As Load, but throws TemplateError, ResourceNotFoundError or
    // BadResourcePathError instead of logging.
    const Node& LoadOrThrow(std::string_view resourcePath);
    // Builds from text that is not a file (tools, tests); `fileName` stands for
    // the file in messages. Templates it places come from the asset folders.
    std::unique_ptr<Node> InstantiateFromText(std::string_view text, std::string_view fileName);

    // Drops every prototype; also happens by itself when the roots change.
    void ClearCache();
    std::size_t GetCacheSize() const { return caches_[compact_ ? 1 : 0].size(); }
    bool IsCached(std::string_view resourcePath) const;

    // Whether templates come out in their compact form. The engine sets it
    // from its screen; each form has its own prototypes.
    void SetCompact(bool compact) { compact_ = compact; }
    bool IsCompact() const { return compact_; }

private:
    struct Prototype {
        std::unique_ptr<Node> root;
        std::string file;
        std::size_t nodeCount = 0;
        std::size_t depth = 0;  // levels of nodes, 1 for a single node
    };
    class Builder;

    const Prototype& LoadPrototype(std::string_view resourcePath);
    Prototype Build(std::string_view text, std::string file, std::string_view defaultName);

    Resources& resources_;
    ComponentRegistry& registry_;
    std::map<std::string, Prototype, std::less<>> caches_[2];  // regular, compact
    bool compact_ = false;
    std::uint64_t cacheGeneration_;
    std::vector<std::string> loading_;  // resource paths being built, outermost first
};

}  // namespace pushfold
