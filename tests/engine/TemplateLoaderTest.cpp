#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TemplateTestSupport.h"
#include "engine/AudioSource.h"
#include "engine/BoxShape.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TemplateError.h"
#include "engine/TextLabel.h"

namespace pushfold {
namespace {

using test::Marker;
using test::Paint;

class TemplateLoaderTest : public ::testing::Test, public test::TemplateFixture {};

TEST_F(TemplateLoaderTest, BuildsTheDescribedTreeAndLeavesUnwrittenValuesAlone) {
    Write("Layout/Title/Layout_Title", R"({
      // comments are allowed
      "components": [{"type": "Marker"}],
      "children": [
        {"name": "Logo", "position": [3, 4], "scale": 2, "rotation": 90,
         "components": [{"type": "Paint", "flag": true, "count": -3, "alpha": 0.25, "sprite": "Logo",
                         "size": [5, 6], "offset": [7, 8], "color": "#ff000080", "tags": ["a", "日本語", "\u3042"],
                         "align": "Right"}]},
        {"name": "Popup", "active": false, "position": [0, 0, -1000], "scale": [1, 3], "rotation": [10, 20, 30],
         "components": [{"type": "Paint", "color": [0, 0.5, 1]}],
         "children": [{}]}
      ]
    })");
    auto root = loader.Instantiate("Layout/Title/Layout_Title");
    ASSERT_TRUE(root);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(root->GetName(), "Layout_Title");  // from the resource path
    EXPECT_NE(root->GetComponent<Marker>(), nullptr);
    ASSERT_EQ(root->GetChildCount(), 2u);

    Node& logo = root->Find("Logo");
    EXPECT_EQ(logo.GetLocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(logo.GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(logo.GetLocalRotation(), Vector3(0, 0, 90));
    const Paint* p = logo.GetComponent<Paint>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -3);
    EXPECT_FLOAT_EQ(p->alpha, 0.25f);
    EXPECT_EQ(p->sprite, "Logo");
    EXPECT_EQ(p->size, Vector2(5, 6));
    EXPECT_EQ(p->offset, Vector3(7, 8, 3));  // z not written, so kept
    EXPECT_EQ(p->color, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(p->tags, (std::vector<std::string>{"a", "日本語", "あ"}));
    EXPECT_EQ(p->align, Paint::Align::Right);

    Node& popup = root->Find("Popup");
    EXPECT_FALSE(popup.IsActiveSelf());
    EXPECT_EQ(popup.GetLocalPosition(), Vector3(0, 0, -1000));
    EXPECT_EQ(popup.GetLocalScale(), Vector3(1, 3, 1));
    EXPECT_EQ(popup.GetLocalRotation(), Vector3(10, 20, 30));
    const Paint* q = popup.GetComponent<Paint>();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->color, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(q->count, 7);  // defaults of the type stay
    EXPECT_EQ(q->sprite, "Default");
    ASSERT_EQ(popup.GetChildCount(), 1u);
    EXPECT_EQ(popup.GetChild(0)->GetName(), "Node");
    EXPECT_TRUE(popup.GetChild(0)->IsActiveSelf());
}

TEST_F(TemplateLoaderTest, PlacedTemplatesTakeOverridesWithoutChangingTheOriginal) {
    Write("Parts/Button", R"({
      "name": "Button", "position": [1, 1, 5],
      "components": [{"type": "Paint", "sprite": "ButtonBase", "count": 1}, {"type": "Paint", "sprite": "Shine"}],
      "children": [{"name": "ClickTarget", "components": [{"type": "Marker"}]},
                   {"name": "Face", "components": [{"type": "Paint", "sprite": "Face"}], "children": [{"name": "Shadow"}]}]
    })");
    Write("Layout/Game/Layout_Game", R"({
      "children": [
        {"template": "Parts/Button", "name": "ButtonFold", "position": [-100, 0], "active": false,
         "components": [{"type": "Paint", "sprite": "Fold"}, {"type": "Paint", "count": 9},
                        {"type": "Paint", "sprite": "Third"}, {"type": "Marker"}],
         "children": [{"name": "Badge"}],
         "overrides": {"Face": {"components": [{"type": "Paint", "sprite": "FoldFace"}]},
                       "Face/Shadow": {"active": false, "position": [2, 2]}}},
        {"template": "Parts/Button"}
      ]
    })");
    auto root = loader.Instantiate("Layout/Game/Layout_Game");
    ASSERT_TRUE(root) << testing::PrintToString(Errors());

    Node& fold = *root->GetChild(0);
    EXPECT_EQ(fold.GetName(), "ButtonFold");
    EXPECT_EQ(fold.GetLocalPosition(), Vector3(-100, 0, 5));
    EXPECT_FALSE(fold.IsActiveSelf());
    auto paints = fold.GetComponents<Paint>();
    ASSERT_EQ(paints.size(), 3u);  // two changed in order, a third added
    EXPECT_EQ(paints[0]->sprite, "Fold");
    EXPECT_EQ(paints[0]->count, 1);  // fields not overridden stay the template's
    EXPECT_EQ(paints[1]->sprite, "Shine");
    EXPECT_EQ(paints[1]->count, 9);
    EXPECT_EQ(paints[2]->sprite, "Third");
    EXPECT_NE(fold.GetComponent<Marker>(), nullptr);
    ASSERT_EQ(fold.GetChildCount(), 3u);
    EXPECT_EQ(fold.GetChild(0)->GetName(), "ClickTarget");
    EXPECT_EQ(fold.GetChild(2)->GetName(), "Badge");
    EXPECT_EQ(fold.Find("Face").GetComponents<Paint>().size(), 1u);
    EXPECT_EQ(fold.Find("Face").GetComponent<Paint>()->sprite, "FoldFace");
    EXPECT_FALSE(fold.Find("Face/Shadow").IsActiveSelf());
    EXPECT_EQ(fold.Find("Face/Shadow").GetLocalPosition(), Vector3(2, 2, 0));

    Node& plain = *root->GetChild(1);
    EXPECT_EQ(plain.GetName(), "Button");
    EXPECT_EQ(plain.GetLocalPosition(), Vector3(1, 1, 5));
    EXPECT_EQ(plain.GetComponents<Paint>()[0]->sprite, "ButtonBase");
    EXPECT_EQ(plain.GetComponents<Paint>().size(), 2u);
    EXPECT_EQ(plain.GetChildCount(), 2u);
    EXPECT_EQ(plain.Find("Face").GetComponent<Paint>()->sprite, "Face");
    EXPECT_TRUE(plain.Find("Face/Shadow").IsActiveSelf());

    const Node* button = loader.Load("Parts/Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetName(), "Button");
    EXPECT_EQ(button->GetComponents<Paint>()[0]->sprite, "ButtonBase");
}

// "compact" changes a node (and through its "overrides" the nodes below)
// only while the loader builds compact; each form keeps its own prototypes.
TEST_F(TemplateLoaderTest, CompactFormsApplyOnlyWhenBuildingCompact) {
    Write("Parts/Button", R"({
      "components": [{"type": "Paint", "size": [176, 60]}],
      "compact": {"components": [{"type": "Paint", "size": [220, 110]}]},
      "children": [{"name": "Text", "components": [{"type": "Paint", "count": 230}]}]
    })");
    Write("Layout/Game/Layout_Game", R"({
      "children": [
        {"template": "Parts/Button", "name": "Exit", "position": [548, 318],
         "overrides": {"Text": {"components": [{"type": "Paint", "sprite": "Exit"}]}},
         "compact": {"position": [540, 300], "overrides": {"Text": {"components": [{"type": "Paint", "count": 400}]}},
                     "children": [{"name": "Hint"}]}},
        {"name": "Secondary", "compact": {"active": false}}
      ]
    })");
    struct Form {
        bool compact;
        Vector3 position;
        Vector2 size;
        int count;
        std::size_t children;
        bool secondaryShown;
    };
    for (const Form& f : {Form{false, {548, 318, 0}, {176, 60}, 230, 1, true},
                          Form{true, {540, 300, 0}, {220, 110}, 400, 2, false},
                          Form{false, {548, 318, 0}, {176, 60}, 230, 1, true}}) {
        SCOPED_TRACE(f.compact ? "compact" : "regular");
        loader.SetCompact(f.compact);
        auto root = loader.Instantiate("Layout/Game/Layout_Game");
        ASSERT_TRUE(root) << testing::PrintToString(Errors());
        Node& exit = root->Find("Exit");
        EXPECT_EQ(exit.GetLocalPosition(), f.position);
        EXPECT_EQ(exit.GetComponent<Paint>()->size, f.size) << "the placed template's own compact form";
        EXPECT_EQ(exit.Find("Text").GetComponent<Paint>()->count, f.count);
        EXPECT_EQ(exit.Find("Text").GetComponent<Paint>()->sprite, "Exit") << "the regular override stays";
        EXPECT_EQ(exit.GetChildCount(), f.children);
        EXPECT_EQ(root->Find("Secondary").IsActiveSelf(), f.secondaryShown);
    }
}

TEST_F(TemplateLoaderTest, ParsesOnceAndHandsOutInertCopies) {
    Write("Parts/Seat", R"({"components": [{"type": "Marker"}], "children": [{"name": "Chip"}]})");
    auto first = loader.Instantiate("Parts/Seat");
    ASSERT_TRUE(first);
    EXPECT_TRUE(loader.IsCached("Parts/Seat"));

    Write("Parts/Seat", "broken now");  // the cache answers, the file is not read again
    auto second = loader.Instantiate("Parts/Seat");
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(Errors().empty());

    // Copies are inert until they join a scene, and the prototype never is.
    Scene scene;
    Node* live = scene.Root().AddChild(std::move(first));
    EXPECT_EQ(live->GetComponent<Marker>()->enabled, 1);
    EXPECT_EQ(loader.Load("Parts/Seat")->GetComponent<Marker>()->enabled, 0);
    EXPECT_EQ(second->GetComponent<Marker>()->enabled, 0);

    // New roots drop the cache: the broken file now counts.
    resources.SetRoots({dir.Path()});
    EXPECT_FALSE(loader.IsCached("Parts/Seat"));
    EXPECT_EQ(loader.Instantiate("Parts/Seat"), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TemplateLoaderTest, MissingTemplateIsOneErrorOrQuiet) {
    EXPECT_EQ(loader.Instantiate("Layout/Nowhere/Layout_Nowhere"), nullptr);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((dir / "Layout/Nowhere/Layout_Nowhere.json").string()), std::string::npos)
        << errors[0];

    EXPECT_EQ(loader.Instantiate("Layout/Nowhere/Layout_Nowhere", TemplateLoader::IfMissing::Quiet), nullptr);
    EXPECT_EQ(loader.Load("Nowhere", TemplateLoader::IfMissing::Quiet), nullptr);
    EXPECT_TRUE(Errors().empty());

    // Quiet covers only the asked-for file: a broken one still reports.
    Write("Broken", "{");
    EXPECT_EQ(loader.Instantiate("Broken", TemplateLoader::IfMissing::Quiet), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_THROW(loader.LoadOrThrow("Nowhere"), ResourceNotFoundError);
    EXPECT_THROW(loader.LoadOrThrow("Broken"), TemplateError);
}

// The quiet route says what failed and what it tried, and logs nothing:
// the caller writes the one line.
TEST_F(TemplateLoaderTest, TryInstantiateReportsWhatItTriedWithoutALine) {
    Write("Fine", R"({"name": "Fine"})");
    Write("Broken", "{");
    Write("PlacesAMissingOne", R"({"children": [{"template": "Nowhere"}]})");
    struct Case {
        const char* path;
        Failure::Kind kind;
        std::string tried;
    };
    const Case cases[] = {
        {"Layout/Nowhere/Layout_Nowhere", Failure::Kind::NotFound,
         (dir / "Layout/Nowhere/Layout_Nowhere.json").string()},
        {"Broken", Failure::Kind::Broken, (dir / "Broken.json").string()},
        {"PlacesAMissingOne", Failure::Kind::Broken, (dir / "PlacesAMissingOne.json").string()},
    };
    for (const Case& c : cases) {
        Result<std::unique_ptr<Node>> built = loader.TryInstantiate(c.path);
        ASSERT_FALSE(built) << c.path;
        EXPECT_EQ(built.failure().kind, c.kind) << c.path;
        EXPECT_NE(built.failure().TriedList().find(c.tried), std::string::npos) << built.failure().TriedList();
        EXPECT_FALSE(built.failure().what.empty()) << c.path;
    }
    Result<std::unique_ptr<Node>> bad = loader.TryInstantiate("a/../b");
    ASSERT_FALSE(bad);
    EXPECT_TRUE(bad.failure().tried.empty()) << "a path that names no file tries none";
    EXPECT_TRUE(Errors().empty());

    Result<std::unique_ptr<Node>> fine = loader.TryInstantiate("Fine");
    ASSERT_TRUE(fine);
    EXPECT_EQ((*fine)->GetName(), "Fine");
}

// Each broken template gives null and one error line naming the file, the
// JSON pointer of the fault and what is wrong.
TEST_F(TemplateLoaderTest, BrokenTemplatesNameFileAndPlace) {
    Write("Parts/Fine", R"({"name": "Fine"})");
    Write("Parts/BadInside", R"({"children": [{"components": [{"type": "Paint", "count": "many"}]}]})");
    Write("Loop/A", R"({"children": [{"template": "Loop/B"}]})");
    Write("Loop/B", R"({"children": [{"template": "Loop/A"}]})");
    Write("Self", R"({"template": "Self"})");

    struct Case {
        const char* name;
        const char* text;
        const char* expected;       // after "<file>: "
        const char* file = "Case";  // where the fault is reported
    };
    const Case cases[] = {
        {"syntax", "{\n  \"name\": \"A\",\n  \"children\": [}\n", "line 3, column 16: invalid JSON"},
        {"empty file", "", "line 1, column 1: invalid JSON"},
        {"top is not a node", "[1, 2]", "expected an object describing a node"},
        {"unknown node key", R"({"children": [{}, {"postion": [1, 2]}]})",
         "/children/1/postion: unknown field for a node"},
        {"unknown component type", R"({"children": [{"components": [{"type": "Nope"}]}]})",
         "/children/0/components/0/type: unknown component type \"Nope\""},
        {"component without type", R"({"components": [{"color": "#fff"}]})",
         "/components/0: a component needs a \"type\""},
        {"type not a string", R"({"components": [{"type": 3}]})",
         "/components/0/type: expected the registered name"},
        {"component not an object", R"({"components": ["Paint"]})", "/components/0: expected an object"},
        {"components not an array", R"({"components": {"type": "Paint"}})", "/components: expected an array"},
        {"unknown field", R"({"components": [{"type": "Paint", "colour": "#ffffff"}]})",
         "/components/0/colour: unknown field for Paint"},
        {"wrong field type",
         R"({"children": [{}, {}, {"components": [{"type": "Paint", "color": [1, 0]}]}]})",
         "/children/2/components/0/color: expected \"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers"},
        {"colour channel of 255", R"({"components": [{"type": "Paint", "color": [255, 0, 0]}]})",
         "/components/0/color: expected"},
        {"bad hex colour", R"({"components": [{"type": "Paint", "color": "#ff00zz"}]})",
         "/components/0/color: expected"},
        {"fractional int", R"({"components": [{"type": "Paint", "count": 1.5}]})",
         "/components/0/count: expected a whole number"},
        {"int too large", R"({"components": [{"type": "Paint", "count": 2147483648}]})",
         "/components/0/count: expected a whole number"},
        {"float too large", R"({"components": [{"type": "Paint", "alpha": 1e39}]})",
         "/components/0/alpha: expected a number"},
        {"bool as number", R"({"components": [{"type": "Paint", "flag": 1}]})",
         "/components/0/flag: expected true or false"},
        {"list with a number", R"({"components": [{"type": "Paint", "tags": ["a", 1]}]})",
         "/components/0/tags: expected an array of strings"},
        {"unknown enum value", R"({"components": [{"type": "Paint", "align": "Middle"}]})",
         "/components/0/align: expected one of \"Left\", \"Center\", \"Right\""},
        {"position of one number", R"({"position": [1]})", "/position: expected an array of 2 or 3 numbers"},
        {"scale of text", R"({"scale": "big"})", "/scale: expected a number or an array"},
        {"rotation of two", R"({"rotation": [1, 2]})", "/rotation: expected a number (degrees about z)"},
        {"active as text", R"({"active": "no"})", "/active: expected true or false"},
        {"name with slash", R"({"children": [{"name": "UI/Left"}]})", "/children/0/name: expected a name"},
        {"empty name", R"({"name": ""})", "/name: expected a name"},
        {"children not an array", R"({"children": {}})", "/children: expected an array of nodes"},
        {"child not an object", R"({"children": [[]]})", "/children/0: expected an object describing a node"},
        {"key with slash is escaped", R"({"a/b~c": 1})", "/a~1b~0c: unknown field for a node"},
        {"override of a missing node", R"({"children": [{"name": "A"}], "overrides": {"A/B": {}}})",
         "/overrides/A~1B: no node \"A/B\" below \"Case\""},
        {"override from the top", R"({"children": [{"name": "A"}], "overrides": {"/A": {}}})",
         "/overrides/~1A: no node"},
        {"override placing a template",
         R"({"children": [{"name": "A"}], "overrides": {"A": {"template": "Parts/Fine"}}})",
         "/overrides/A/template: unknown field for a node override"},
        {"overrides not an object", R"({"overrides": ["A"]})", "/overrides: expected an object"},
        {"override not an object", R"({"children": [{"name": "A"}], "overrides": {"A": 1}})",
         "/overrides/A: expected an object of node keys"},
        // A compact form is checked on a screen that does not use it.
        {"compact not an object", R"({"compact": 1})", "/compact: expected an object of node keys"},
        {"compact placing a template", R"({"compact": {"template": "Parts/Fine"}})",
         "/compact/template: unknown field for a compact form"},
        {"fault inside a compact form", R"({"compact": {"components": [{"type": "Paint", "count": "many"}]}})",
         "/compact/components/0/count: expected a whole number"},
        {"compact override of a missing node", R"({"compact": {"overrides": {"A": {}}}})",
         "/compact/overrides/A: no node \"A\" below \"Case\""},
        {"template not a string", R"({"template": ["Parts/Fine"]})", "/template: expected the resource path"},
        {"missing nested template", R"({"children": [{"template": "Parts/Missing"}]})",
         "/children/0/template: no template \"Parts/Missing\" (tried "},
        {"template path leaving the roots", R"({"template": "../outside"})", "/template: bad resource path"},
        {"recursion", R"({"children": [{"template": "Loop/A"}]})",
         "/children/0/template: template recursion: Case -> Loop/A -> Loop/B -> Loop/A", "Loop/B"},
        {"self placement", R"({"template": "Self"})", "/template: template recursion: Case -> Self -> Self",
         "Self"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Case", c.text);
        loader.ClearCache();
        EXPECT_EQ(loader.Instantiate("Case"), nullptr);
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        const std::string file = (dir / (std::string(c.file) + ".json")).string();
        const std::string expected = file + ": " + c.expected;
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0] << "\nwanted: " << expected;
    }

    // A fault inside a placed template names that file, then who placed it.
    Write("Case", R"({"children": [{}, {"template": "Parts/BadInside"}]})");
    loader.ClearCache();
    EXPECT_EQ(loader.Instantiate("Case"), nullptr);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string expected =
        (dir / "Parts/BadInside.json").string() + ": /children/0/components/0/count: expected a whole number";
    EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("placed by " + (dir / "Case.json").string() + ": /children/1/template"),
              std::string::npos)
        << errors[0];
    EXPECT_FALSE(loader.IsCached("Case"));
}

TEST_F(TemplateLoaderTest, ReadersAndFactoriesThatThrowAreReportedInPlace) {
    registry.Register(
        "Picky", [] { return std::make_unique<Marker>(); },
        [](Component&, ComponentFields&) { throw std::invalid_argument("no good"); });
    registry.Register("Empty", [] { return std::unique_ptr<Component>(); });
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"children": [{"components": [{"type": "Picky"}]}]})",
         "/children/0/components/0: Picky: no good"},
        {R"({"components": [{"type": "Empty"}]})", "/components/0: the factory of \"Empty\" made nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(loader.InstantiateFromText(c.text, "inline.json"), nullptr);
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("inline.json: ") + c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(TemplateLoaderTest, EngineComponentsReadTheirFields) {
    for (const char* type : {"Sprite", "TextLabel", "BoxShape", "AudioSource"}) {
        EXPECT_TRUE(ComponentRegistry::Global().IsRegistered(type)) << type;
    }
    RegisterEngineComponents(registry);
    auto root = loader.InstantiateFromText(R"({"components": [
        {"type": "Sprite", "image": "CardImage/As", "color": "#00ff00", "size": [80, 120]},
        {"type": "TextLabel", "text": "<b>All In</b>", "color": [1, 1, 0], "fontSize": 360, "lineSpacing": 1.5,
         "alignment": "Center", "anchor": "MiddleCenter"},
        {"type": "BoxShape", "size": [200, 80], "offset": [0, -10]},
        {"type": "AudioSource", "clip": "Sound/audiostock_146239", "volume": 0.5, "looping": "Loop"}
    ]})",
                                           "Button.json");
    ASSERT_TRUE(root) << testing::PrintToString(Errors());
    const auto* sprite = root->GetComponent<Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetImage(), "CardImage/As");
    EXPECT_EQ(sprite->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(sprite->GetSize(), Vector2(80, 120));
    const auto* label = root->GetComponent<TextLabel>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), "<b>All In</b>");
    EXPECT_EQ(label->GetPlainText(), "All In");
    EXPECT_EQ(label->GetColor(), (Color{1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(label->GetFontSize(), 360);
    EXPECT_FLOAT_EQ(label->GetLineSpacing(), 1.5f);
    EXPECT_EQ(label->GetAlignment(), TextAlignment::Center);
    EXPECT_EQ(label->GetAnchor(), TextAnchor::MiddleCenter);
    const auto* box = root->GetComponent<BoxShape>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetSize(), Vector2(200, 80));
    EXPECT_EQ(box->GetOffset(), Vector2(0, -10));
    const auto* audio = root->GetComponent<AudioSource>();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->GetClip(), "Sound/audiostock_146239");
    EXPECT_FLOAT_EQ(audio->GetVolume(), 0.5f);
    EXPECT_EQ(audio->GetLooping(), Looping::Loop);

    EXPECT_EQ(loader.InstantiateFromText(R"({"components": [{"type": "TextLabel", "anchor": "Middle"}]})",
                                         "x.json"),
              nullptr);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("x.json: /components/0/anchor: expected one of \"UpperLeft\""),
              std::string::npos)
        << errors[0];
}

// Node levels nested around `innermost`, each level a node with one child.
std::string Nest(std::size_t levels, const std::string& innermost) {
    std::string text;
    for (std::size_t i = 1; i < levels; ++i) {
        text += R"({"children": [)";
    }
    text += innermost;
    for (std::size_t i = 1; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

TEST_F(TemplateLoaderTest, NegativeOrAbsurdSizesAreErrorsNamingTheField) {
    RegisterEngineComponents(registry);
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Sprite", "size": [-1, 10]})", "/components/0/size: expected a width and height"},
        {R"({"type": "BoxShape", "size": [10, -0.5]})", "/components/0/size: expected a width and height"},
        {R"({"type": "BoxShape", "size": [1e30, 10]})", "/components/0/size: expected a width and height"},
        {R"({"type": "TextLabel", "fontSize": -12})", "/components/0/fontSize: expected a font size"},
        {R"({"type": "TextLabel", "fontSize": 0})", "/components/0/fontSize: expected a font size"},
        {R"({"type": "TextLabel", "fontSize": 1e9})", "/components/0/fontSize: expected a font size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(
            loader.InstantiateFromText(std::string(R"({"components": [)") + c.component + "]}", "sizes.json"),
            nullptr);
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("sizes.json: ") + c.expected), std::string::npos) << errors[0];
    }
    // Zero is a size: a box that takes no taps.
    EXPECT_NE(
        loader.InstantiateFromText(R"({"components": [{"type": "BoxShape", "size": [0, 0]}]})", "zero.json"),
        nullptr);
}

TEST_F(TemplateLoaderTest, AbsurdSizesAreRefused) {
    EXPECT_NE(loader.InstantiateFromText(Nest(TemplateLoader::kMaxDepth, "{}"), "deep.json"), nullptr);
    EXPECT_EQ(loader.InstantiateFromText(Nest(TemplateLoader::kMaxDepth + 1, "{}"), "deep.json"), nullptr);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested more than 64 deep"), std::string::npos) << errors[0];

    // Deep JSON that is not nodes at all must not exhaust the stack either.
    const std::string arrays = std::string(50000, '[') + std::string(50000, ']');
    EXPECT_EQ(loader.InstantiateFromText(R"({"position": )" + arrays + "}", "arrays.json"), nullptr);
    EXPECT_EQ(loader.InstantiateFromText(R"({"position": )" + std::string(50000, '['), "cut.json"), nullptr);
    errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("arrays.json: /position: expected"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("cut.json: line 1"), std::string::npos) << errors[1];

    // Through placed templates, each shallow enough on its own.
    Write("Deep/Half", Nest(40, "{}"));
    Write("Deep/Top", Nest(30, R"({"template": "Deep/Half"})"));
    EXPECT_NE(loader.Instantiate("Deep/Half"), nullptr);
    EXPECT_EQ(loader.Instantiate("Deep/Top"), nullptr);
    errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested more than 64 deep"), std::string::npos) << errors[0];

    // Fan-out: each level places the one below twelve times.
    Write("Fan/0", "{}");
    for (int level = 1; level <= 5; ++level) {
        std::string text = R"({"children": [)";
        for (int i = 0; i < 12; ++i) {
            text +=
                (i ? ", " : "") + std::string(R"({"template": "Fan/)") + std::to_string(level - 1) + "\"}";
        }
        Write("Fan/" + std::to_string(level), text + "]}");
    }
    EXPECT_EQ(loader.Instantiate("Fan/5"), nullptr);
    errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("grows past"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace pushfold
