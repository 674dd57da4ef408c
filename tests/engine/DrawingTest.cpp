#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxShape.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextMeasurer.h"

namespace pushfold {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST(TextLayoutParse, TagsBecomeStyledRuns) {
    using Lines = std::vector<std::vector<TextRun>>;
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {{}}},
        {"plain", {{{"plain", {}, false}}}},
        {"a<color=#ff0000>red</color>b", {{{"a", {}, false}, {"red", kRed, false}, {"b", {}, false}}}},
        {"<color=#FF0000>r<color=#00ff00>g</color>r</color>",
         {{{"r", kRed, false}, {"g", kGreen, false}, {"r", kRed, false}}}},
        {"<b>bold</b> not", {{{"bold", {}, true}, {" not", {}, false}}}},
        {"<b><color=#ff0000>both</color></b>", {{{"both", kRed, true}}}},
        {"one\ntwo", {{{"one", {}, false}}, {{"two", {}, false}}}},
        {"<b>open\nstill", {{{"open", {}, true}}, {{"still", {}, true}}}},
        {"a</b>c", {{{"a</b>c", {}, false}}}},
        {"<i>x</i>", {{{"<i>x</i>", {}, false}}}},
        {"<color=#ff00zz>x", {{{"<color=#ff00zz>x", {}, false}}}},
        {"<color=red>x", {{{"<color=red>x", {}, false}}}},
        {"1 < 2", {{{"1 < 2", {}, false}}}},
        {"<color=#ff000080>half</color>", {{{"half", Color{1, 0, 0, 128.0f / 255.0f}, false}}}},
        {"全角<b>ＡＢ</b>", {{{"全角", {}, false}, {"ＡＢ", {}, true}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextLayout::Parse(c.text).lines, c.lines);
    }
    EXPECT_EQ(TextLayout::Parse("<b>a</b>\n<color=#ff0000>b</color>").PlainText(), "a\nb");
}

TEST(TextLabelState, ParsesOncePerChange) {
    TextLabel label("<b>x</b>");
    const TextLayout* first = &label.GetLayout();
    label.SetText("<b>x</b>");
    EXPECT_EQ(&label.GetLayout(), first) << "same text: no new parse";
    label.SetText("y");
    EXPECT_EQ(label.GetPlainText(), "y");
    EXPECT_EQ(label.GetText(), "y");
}

TEST(TextLabelState, AnchorPlacesTheBlockAroundTheOrigin) {
    const Vector2 size{100, 40};
    struct Case {
        TextAnchor anchor;
        Rect expected;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {{0, -40}, {100, 0}}},
        {TextAnchor::MiddleCenter, {{-50, -20}, {50, 20}}},
        {TextAnchor::LowerRight, {{-100, 0}, {0, 40}}},
        {TextAnchor::MiddleLeft, {{0, -20}, {100, 20}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLabel::PlaceBlock(size, c.anchor), c.expected) << static_cast<int>(c.anchor);
    }
}

TEST(TextMeasure, EstimateCountsWideCharactersAndSurvivesBadBytes) {
    EstimateTextMeasurer m;
    EXPECT_FLOAT_EQ(EstimateTextMeasurer::RunWidth("abcde", 10), 30);
    EXPECT_FLOAT_EQ(EstimateTextMeasurer::RunWidth("全角", 10), 20);
    EXPECT_FLOAT_EQ(EstimateTextMeasurer::RunWidth("\xff\xe3\x81", 10), 18) << "each bad byte is one narrow";
    EXPECT_FLOAT_EQ(m.LineWidth({{"ab", {}, true}}, 10), 12.6f);
}

TEST(DrawListOrder, BackToFrontTiesInTreeOrder) {
    Scene scene;
    Node* layout = scene.Root().CreateChild("Layout");
    layout->CreateChild("Back")->AddComponent<Sprite>("Back");
    Node* pair = layout->CreateChild("Pair");
    pair->AddComponent<Sprite>("First");
    pair->CreateChild("Second")->AddComponent<Sprite>("Second");
    Node* hidden = layout->CreateChild("Hidden");
    hidden->AddComponent<Sprite>("Hidden");
    hidden->Hide();
    layout->CreateChild("NoImage")->AddComponent<Sprite>();
    Node* popup = scene.Root().CreateChild("Popup");
    popup->SetLocalPosition({0, 0, -1000});
    popup->AddComponent<Sprite>("Popup");
    layout->Find("Back").SetLocalPosition({0, 0, 10});
    scene.Root().CreateChild("Text")->AddComponent<TextLabel>("hi");

    DrawList list;
    scene.BuildDrawList(list);
    std::vector<std::string> order;
    for (const auto& item : list) {
        order.push_back(item.kind == DrawKind::Text ? "text" : item.image);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "First", "Second", "text", "Popup"}));
    EXPECT_FLOAT_EQ(list.back().z, -1000);
}

TEST(DrawListOrder, ItemsCarryWorldTransformAndStyle) {
    Scene scene;
    Node* parent = scene.Root().CreateChild("P");
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->CreateChild("C");
    child->SetLocalPosition({10, 0, 0});
    auto* sprite = child->AddComponent<Sprite>("Vek/WhiteRect");
    sprite->SetColor(kRed);
    sprite->SetSize({32, 32});
    auto* label = child->AddComponent<TextLabel>("<b>7</b>");
    label->SetFontSize(360);
    label->SetAnchor(TextAnchor::MiddleCenter);

    DrawList list;
    scene.BuildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].world.Apply({0, 0, 0}), (Vector3{120, 50, 0}));
    EXPECT_EQ(list[0].color, kRed);
    EXPECT_EQ(list[0].size, (Vector2{32, 32}));
    EXPECT_EQ(list[1].kind, DrawKind::Text);
    EXPECT_EQ(list[1].anchor, TextAnchor::MiddleCenter);
    ASSERT_TRUE(list[1].text);
    EXPECT_TRUE(list[1].text->lines[0][0].bold);

    // The list keeps its text alive after the label changes or goes.
    child->Destroy();
    scene.FlushDestroyed();
    EXPECT_EQ(list[1].text->PlainText(), "7");
}

TEST(BoxShapeBounds, FollowsVisibleBoundsUnlessSized) {
    Scene scene;
    Node* button = scene.Root().CreateChild("Button");
    auto* sprite = button->AddComponent<Sprite>("Button");
    sprite->SetSize({200, 80});
    auto* box = button->AddComponent<BoxShape>();
    EXPECT_EQ(box->LocalRect(), (Rect{{-100, -40}, {100, 40}}));
    sprite->SetSize({100, 20});
    EXPECT_EQ(box->LocalRect(), (Rect{{-50, -10}, {50, 10}})) << "follows later changes";

    box->SetSize({10, 10});
    box->SetOffset({5, 0});
    EXPECT_EQ(box->LocalRect(), (Rect{{0, -5}, {10, 5}}));

    Node* label = scene.Root().CreateChild("Label");
    auto* text = label->AddComponent<TextLabel>("ab");
    text->SetFontSize(100);  // 10-unit em: 0.6 em a character, 1.2 em a line
    auto* fitted = label->AddComponent<BoxShape>();
    EXPECT_EQ(fitted->LocalRect(), (Rect{{0, -12}, {12, 0}}));
    text->SetText("abcd");
    EXPECT_EQ(fitted->LocalRect(), (Rect{{0, -12}, {24, 0}})) << "refits when the text changes";
    text->SetAnchor(TextAnchor::MiddleCenter);
    EXPECT_EQ(fitted->LocalRect(), (Rect{{-12, -6}, {12, 6}}));

    auto* bare = scene.Root().CreateChild("Bare")->AddComponent<BoxShape>();
    EXPECT_TRUE(bare->LocalRect().IsEmpty());
}

// The whole 1280 x 720 area fits every window, centred; a window of another
// shape shows more world beside it (wider) or above and below (narrower),
// never bars: the visible area is the whole window.
TEST(CameraMapping, FitsTheDesignAreaAndShowsMoreWorldToTheWindowsEdges) {
    const Camera camera;
    struct Case {
        const char* name;
        Screen screen;
        Vector2 pixels;
        Vector2 world;
        Rect visible;
    };
    const Case cases[] = {
        {"16:9", {1280, 720}, {640, 360}, {0, 0}, {{-640, -360}, {640, 360}}},
        {"16:9 corner", {1280, 720}, {0, 0}, {-640, -360}, {{-640, -360}, {640, 360}}},
        {"16:9 half size", {640, 360}, {640, 360}, {640, 360}, {{-640, -360}, {640, 360}}},
        // Narrower: the full width kept, more above and below.
        {"4:3", {1024, 768}, {0, 0}, {-640, -480}, {{-640, -480}, {640, 480}}},
        {"16:10", {1280, 800}, {0, 40}, {-640, -360}, {{-640, -400}, {640, 400}}},
        // Wider: the full height kept, more to the sides (a 19.5:9 phone, 21:9).
        {"19.5:9", {2532, 1170}, {2532, 1170}, {779.0769f, 360}, {{-779.0769f, -360}, {779.0769f, 360}}},
        {"21:9", {2520, 1080}, {0, 540}, {-840, 0}, {{-840, -360}, {840, 360}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 w = camera.ScreenToWorld(c.pixels, c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-2f);
        EXPECT_NEAR(w.y, c.world.y, 1e-2f);
        const Vector2 back = camera.WorldToScreen(w, c.screen);
        EXPECT_NEAR(back.x, c.pixels.x, 1e-2f);
        EXPECT_NEAR(back.y, c.pixels.y, 1e-2f);
        const Rect v = camera.Visible(c.screen);
        EXPECT_NEAR(v.min.x, c.visible.min.x, 1e-2f);
        EXPECT_NEAR(v.min.y, c.visible.min.y, 1e-2f);
        EXPECT_NEAR(v.max.x, c.visible.max.x, 1e-2f);
        EXPECT_NEAR(v.max.y, c.visible.max.y, 1e-2f);
        // The window's corners are the visible area's corners.
        const Vector2 top = camera.ScreenToWorld(
            {static_cast<float>(c.screen.width), static_cast<float>(c.screen.height)}, c.screen);
        EXPECT_NEAR(top.x, v.max.x, 1e-2f);
        EXPECT_NEAR(top.y, v.max.y, 1e-2f);
    }
}

// The physical class: a phone's glass is compact whichever way it is held,
// a tablet and a desktop window are not, whatever their pixel count.
TEST(ScreenClass, CompactWhenTheShortSideIsUnderTenCentimetres) {
    constexpr float kPhonePxPerMm = 3 / 0.166f;  // scale 3, 0.166 mm a CSS pixel
    constexpr float kTabletPxPerMm = 2 / 0.19f;
    struct Case {
        const char* name;
        Screen screen;
        bool compact;
    };
    const Case cases[] = {
        {"phone sideways", {2532, 1170, kPhonePxPerMm}, true},
        {"phone upright", {1170, 2532, kPhonePxPerMm}, true},
        {"small phone", {1920, 1080, 3 / 0.166f}, true},
        {"tablet", {2360, 1640, kTabletPxPerMm}, false},
        {"desktop 1280x720", {1280, 720, Screen::kReferencePixelsPerMm}, false},
        {"desktop 4k at scale 2", {3840, 2160, 2 * Screen::kReferencePixelsPerMm}, false},
        {"just over 10 cm", {2000, 1830, kPhonePxPerMm}, false},
        {"just under 10 cm", {2000, 1800, kPhonePxPerMm}, true},
        {"no size", {0, 0, kPhonePxPerMm}, false},
        {"no density", {2532, 1170, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.screen.IsCompact(), c.compact)
            << c.screen.WidthMm() << " x " << c.screen.HeightMm() << " mm";
    }
    const Screen phone{2532, 1170, kPhonePxPerMm};
    EXPECT_NEAR(phone.WidthMm(), 140.1f, 0.1f);
    EXPECT_NEAR(phone.HeightMm(), 64.7f, 0.1f);
}

}  // namespace
}  // namespace pushfold
