/*
 * Checks that WriteTexts finds each row's label by its path below a root node and writes the text
 * of the chosen language, and that a missing label stops the whole write.
 */
#include "framework/LocalizedLabels.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/TextLabel.h"

namespace pushfold {
namespace {

struct LocalizedLabelsFixture : ::testing::Test {
    Node root{"Screen"};
    void SetUp() override {
        root.CreateChild("Title")->AddComponent<TextLabel>()->SetText("template");
        root.CreateChild("Panel")->CreateChild("Text")->AddComponent<TextLabel>()->SetText("template");
    }
    std::string Text(std::string_view path) { return root.Find(path).GetComponent<TextLabel>()->GetText(); }
};

TEST_F(LocalizedLabelsFixture, EachRowGoesOnItsLabelInTheChosenLanguage) {
    static constexpr LocalizedLabel kRows[] = {
        {"Title", {"Results", "結果"}},
        {"Panel/Text", {"Back", "戻る"}},
    };
    WriteTexts(root, kRows, Language::English);
    EXPECT_EQ(Text("Title"), "Results");
    EXPECT_EQ(Text("Panel/Text"), "Back");
    // Writing again over the English texts must work, since rows find their labels by path and not
    // by the old text.
    WriteTexts(root, kRows, Language::Japanese);
    EXPECT_EQ(Text("Title"), "結果");
    EXPECT_EQ(Text("Panel/Text"), "戻る");
}

// A template without one of the labels changes nothing: the screen keeps
// one language throughout.
TEST_F(LocalizedLabelsFixture, AMissingLabelThrowsBeforeAnyTextChanged) {
    // The row that exists comes first: code that wrote row by row would already have changed Title
    // when the second row threw.
    static constexpr LocalizedLabel kRows[] = {
        {"Title", {"Results", "結果"}},
        {"Panel/Missing", {"Back", "戻る"}},
    };
    EXPECT_THROW(WriteTexts(root, kRows, Language::English), NodeNotFoundError);
    EXPECT_EQ(Text("Title"), "template");
}

}  // namespace
}  // namespace pushfold
