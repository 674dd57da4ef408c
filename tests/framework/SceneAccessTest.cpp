#include "framework/SceneAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {
namespace {

struct SceneAccessFixture : ::testing::Test {
    Node root{"Screen"};
    void SetUp() override {
        root.CreateChild("Plain");
        root.CreateChild("Label")->AddComponent<TextLabel>();
        root.CreateChild("Image")->AddComponent<Sprite>();
    }
};

TEST_F(SceneAccessFixture, ReachesThePartsItNames) {
    SceneAccess::SetText(root, "Label", "Hand");
    EXPECT_EQ(SceneAccess::Label(root, "Label").GetText(), "Hand");
    SceneAccess::SetColor(root, "Label", Color{1, 0, 0, 1});
    EXPECT_EQ(SceneAccess::Label(root, "Label").GetColor().g, 0);
    SceneAccess::SetColor(root, "Image", Color{0, 1, 0, 1});
    EXPECT_EQ(SceneAccess::Image(root, "Image").GetColor().r, 0);
    SceneAccess::Hide(root, "Plain");
    EXPECT_FALSE(root.Find("Plain").IsActiveSelf());
}

// A missing node and a node without the part raise the same error, whose
// path names what was missing.
TEST_F(SceneAccessFixture, AnythingMissingIsNodeNotFoundNamingThePath) {
    struct Case {
        std::function<void()> call;
        const char* path;
    };
    for (const Case& c :
         {Case{[&] { SceneAccess::SetText(root, "Gone", ""); }, "Gone"},
          Case{[&] { SceneAccess::SetText(root, "Plain", ""); }, "Plain (TextLabel)"},
          Case{[&] { SceneAccess::Image(root, "Label"); }, "Label (Sprite)"},
          Case{[&] { SceneAccess::SetColor(root, "Plain", {}); }, "Plain (Sprite or TextLabel)"},
          Case{[&] { SceneAccess::ComponentAt<Sprite>(root, "Plain"); }, "Plain (Sprite)"}}) {
        try {
            c.call();
            ADD_FAILURE() << c.path << " did not throw";
        } catch (const NodeNotFoundError& e) {
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(std::string(e.what()).find("\"Screen\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pushfold
