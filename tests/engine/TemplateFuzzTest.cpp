// Damaged templates, made at random from valid ones: every input must end in
// exactly one error line or in a valid tree, never in a crash or a sanitizer
// report. Each case is seeded by its number, so a failure names a repeatable
// input.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TemplateTestSupport.h"
#include "engine/Scene.h"

namespace pushfold {
namespace {

using Json = nlohmann::json;

// The first seed covers many node and component fields, including nested templates with overrides.
// The second has a template reference as its root. The third is well-formed JSON whose root is an
// array, not an object.
const char* const kSeeds[] = {
    R"({
      "name": "Layout_Game",
      "components": [{"type": "Marker"}],
      "children": [
        {"name": "UI", "position": [0, 0, -10], "children": [
          {"template": "Fuzz/Button", "name": "ButtonFold", "position": [-100, -300], "active": false,
           "components": [{"type": "Paint", "sprite": "Fold", "color": "#ff0000"}],
           "overrides": {"ClickTarget": {"position": [0, 4], "components": [{"type": "Marker"}]}}},
          {"template": "Fuzz/Button", "name": "ButtonAllIn", "position": [100, -300]}
        ]},
        {"name": "Chart", "scale": 0.5, "rotation": [0, 0, 15],
         "components": [{"type": "Paint", "count": 169, "tags": ["AA", "KK"], "align": "Center",
                         "size": [40, 20], "offset": [1, 2], "alpha": 0.75, "flag": true,
                         "color": [0.1, 0.2, 0.3, 1]}]}
      ]
    })",
    R"({"template": "Fuzz/Button", "children": [{"name": "Badge", "components": [{"type": "Paint"}]}]})",
    R"([{"name": "not a node"}])",
};

// Stored as Fuzz/Button, which the seeds place. Its child must keep the name ClickTarget, because
// the first seed's overrides address it by that name.
const char* const kButton = R"({
  "name": "Button",
  "components": [{"type": "Paint", "sprite": "ButtonBase"}],
  "children": [{"name": "ClickTarget", "components": [{"type": "Marker"}]}]
})";

// Fragments likely to upset a parser or loader: loose punctuation, comment openers, numbers beyond
// the range of a double or a 32-bit int, and keys in the wrong place. "\xff" is not valid UTF-8
// anywhere, and "\xc3" is a lead byte without its continuation. The names of the case and host
// templates let an input refer back to itself.
const char* const kTokens[] = {
    "{",
    "}",
    "[",
    "]",
    "\"",
    ",",
    ":",
    "null",
    "true",
    "\"overrides\"",
    "\"ClickTarget\"",
    "-0",
    "1e999",
    "-1e400",
    "2147483648",
    "0.5",
    "\"template\"",
    "\"Fuzz/Button\"",
    "\"Fuzz/Case\"",
    "\"Fuzz/Host\"",
    "\"../x\"",
    "\"children\"",
    "\"components\"",
    "\"type\"",
    "\"Paint\"",
    "\"Marker\"",
    "\"name\"",
    "\"a/b\"",
    "\"\\u0000\"",
    "//",
    "/*",
    "\xff",
    "\xc3",
    "\n",
};

using Rng = std::mt19937;

std::size_t Pick(Rng& rng, std::size_t n) {
    // The bounds are inclusive, so n must be at least 1; with 0 the subtraction would wrap round.
    // The standard does not fix this distribution's algorithm, so a seed repeats its input just
    // under the same standard library.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

std::string MutateBytes(std::string text, Rng& rng) {
    const std::size_t steps = 1 + Pick(rng, 4);
    for (std::size_t s = 0; s < steps; ++s) {
        // The position may be one past the end, which insert, erase and resize accept. The cases
        // that read or overwrite a byte check for it themselves.
        const std::size_t at = text.empty() ? 0 : Pick(rng, text.size() + 1);
        switch (Pick(rng, 5)) {
            case 0:  // overwrite a byte with anything
                if (at < text.size()) {
                    text[at] = static_cast<char>(Pick(rng, 256));
                }
                break;
            case 1:  // cut a run
                // The length is 0 to 15, and erase stops at the end of the text if the run is
                // longer.
                text.erase(at, Pick(rng, 16));
                break;
            case 2:  // repeat a run
                if (at < text.size()) {
                    text.insert(at, text.substr(at, Pick(rng, 64)));
                }
                break;
            case 3:  // drop in a token
                text.insert(at, kTokens[Pick(rng, std::size(kTokens))]);
                break;
            default:  // stop short
                // A position of 0 leaves an empty document, which is a wanted input too.
                text.resize(at);
                break;
        }
    }
    return text;
}

Json RandomValue(Rng& rng) {
    switch (Pick(rng, 13)) {
        case 0:
            return nullptr;
        case 1:
            return Pick(rng, 2) == 0;
        case 2:
            // Gives whole numbers from -1000 to 999.
            return static_cast<int>(Pick(rng, 2000)) - 1000;
        case 3:
            return 1e300;
        case 4:
            return -3.5;
        case 5:
            return "Fuzz/Case";
        case 6:
            return "Fuzz/Button";
        case 7:
            return Json::array();
        case 8:
            return Json::object();
        case 9:
            return Json::array({1, 2, 3, 4, 5});
        case 10:
            // Fuzz/Host places Fuzz/Case, so when the damaged text is that case, this reference
            // can form a cycle. The other name has no file.
            return Json{{"template", Pick(rng, 2) ? "Fuzz/Host" : "Fuzz/Missing"}};
        case 11:
            return Json{{"ClickTarget", {{"active", false}, {"name", "X"}}}};
        default: {
            Json deep = Json::object();
            // Each round wraps the value so far in a new object, building 80 nested levels of
            // children from the inside out.
            for (int i = 0; i < 80; ++i) {
                deep = Json{{"children", Json::array({deep})}};
            }
            return deep;
        }
    }
}

// Replaces, removes or adds one value somewhere in the document.
std::string MutateStructure(const std::string& text, Rng& rng) {
    // The arguments turn exceptions off and allow comments. The text is an undamaged seed here, so
    // parsing succeeds.
    Json doc = Json::parse(text, nullptr, false, true);
    std::vector<Json*> values;
    // A std::function, so that the lambda can call itself. It gathers pointers into the document,
    // and one edit may invalidate others, so a single target is picked and changed.
    std::function<void(Json&)> collect = [&](Json& j) {
        // The root is included, so the list is not empty and the whole document can be the target.
        values.push_back(&j);
        if (j.is_structured()) {
            for (auto& child : j) {
                collect(child);
            }
        }
    };
    collect(doc);
    Json& target = *values[Pick(rng, values.size())];
    switch (Pick(rng, 3)) {
        case 0:
            target = RandomValue(rng);
            break;
        case 1:
            // A scalar or empty target has nothing to remove. The document is then written out
            // unchanged in content, which adds to the valid inputs.
            if (target.is_object() && !target.empty()) {
                auto it = target.begin();
                std::advance(it, static_cast<long>(Pick(rng, target.size())));
                target.erase(it);
            } else if (target.is_array() && !target.empty()) {
                target.erase(Pick(rng, target.size()));
            }
            break;
        default: {
            static const char* const keys[] = {"template", "name",   "position", "scale",
                                               "rotation", "active", "children", "components",
                                               "type",     "color",  "overrides"};
            if (target.is_object()) {
                // Replaces the value if the key exists and adds it otherwise, whether or not the
                // key makes sense on that object.
                target[keys[Pick(rng, std::size(keys))]] = RandomValue(rng);
            } else if (target.is_array()) {
                target.push_back(RandomValue(rng));
            }
            break;
        }
    }
    return doc.dump();
}

std::size_t CheckTree(const Node& node, const Node* parent) {
    EXPECT_EQ(node.GetParent(), parent);
    EXPECT_FALSE(node.GetName().empty());
    // Counts the node itself, then adds its subtrees, so the caller gets the size of the whole
    // tree while every parent link is checked on the way.
    std::size_t count = 1;
    for (const auto& child : node.GetChildren()) {
        count += CheckTree(*child, &node);
    }
    return count;
}

class TemplateFuzzTest : public ::testing::Test, public test::TemplateFixture {};

TEST_F(TemplateFuzzTest, DamagedTemplatesEndInOneErrorOrAValidTree) {
    Write("Fuzz/Button", kButton);
    // Placing the case from a second template sends errors and cycles through a nested load as
    // well.
    Write("Fuzz/Host", R"({"children": [{"template": "Fuzz/Case", "name": "Placed"}]})");
    int trees = 0;
    int errors = 0;
    for (unsigned seed = 0; seed < 2000; ++seed) {
        Rng rng(seed);
        std::string text = kSeeds[Pick(rng, std::size(kSeeds))];
        text = Pick(rng, 2) ? MutateBytes(text, rng) : MutateStructure(text, rng);

        // Alternate between the text itself, its file, and its file placed
        // by another template.
        std::unique_ptr<Node> root;
        // Fuzz/Case is rewritten under the same name from seed to seed, so a cached copy would
        // hide the new text.
        loader.ClearCache();
        switch (seed % 3) {
            case 0:
                root = loader.InstantiateFromText(text, "fuzz.json");
                break;
            case 1:
                Write("Fuzz/Case", text);
                root = loader.Instantiate("Fuzz/Case");
                break;
            default:
                Write("Fuzz/Case", text);
                root = loader.Instantiate("Fuzz/Host");
                break;
        }
        auto lines = Errors();
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + text);
        if (root) {
            ++trees;
            // The message is evaluated just when the check fails, and then there is a first line
            // to print.
            EXPECT_TRUE(lines.empty()) << lines[0];
            EXPECT_LE(CheckTree(*root, nullptr), TemplateLoader::kMaxNodes);
            Scene scene;  // the tree must also live and die in a scene
            // AddChild takes the tree and returns a plain pointer, so the scene owns the nodes
            // when Destroy runs, and the flush below frees them.
            scene.Root().AddChild(std::move(root))->Destroy();
            scene.FlushDestroyed();
        } else {
            ++errors;
            // ASSERT leaves the test on a wrong count, so the next line cannot index an empty
            // list.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_FALSE(lines[0].empty());
        }
        // Stops at the first bad seed, so the report shows one input instead of a flood.
        if (HasFailure()) {
            break;
        }
    }
    // Both outcomes must be common, or the mutations test only one path.
    EXPECT_GT(trees, 100);
    EXPECT_GT(errors, 100);
}

}  // namespace
}  // namespace pushfold
