/*
 * Checks how a node template is duplicated below another node: which parts of its placement carry
 * over, that its component and child come along, and that the template stays where it was. The
 * scenes are built by hand and no frame is driven, since the copy is complete when the call
 * returns.
 */
#include "framework/Vek_CloneMaker.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace pushfold {
namespace {

TEST(Vek_CloneMaker, CopiesTheTemplateUnderTheParentWithItsLocalPlacement) {
    Scene scene;
    Node* list = scene.Root().CreateChild("List");
    list->SetLocalPosition({100, 50, 0});
    list->SetLocalScale({2, 2, 1});
    list->SetLocalRotation({0, 0, 30});
    Node* rowTemplate = scene.Root().CreateChild("Row");
    rowTemplate->SetLocalPosition({0, -40, 0});
    rowTemplate->SetLocalScale({1, 0.5f, 1});
    rowTemplate->SetLocalRotation({0, 0, 10});
    rowTemplate->AddComponent<Sprite>("Vek/WhiteRect");
    rowTemplate->CreateChild("Text");

    Node& row = Vek_CloneMaker::Make(*rowTemplate, *list);
    EXPECT_EQ(row.GetParent(), list);
    EXPECT_EQ(row.GetLocalPosition(), (Vector3{0, -40, 0}));  // relative to the new parent
    EXPECT_EQ(row.GetLocalScale(), (Vector3{1, 0.5f, 1}));
    // Position and scale keep their local numbers, but rotation is converted: the template stands
    // at 10 in the world and the list at 30, so the copy gets 10 - 30 = -20.
    EXPECT_EQ(row.GetLocalRotation(), (Vector3{0, 0, -20}));  // same world rotation
    ASSERT_NE(row.GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(row.GetComponent<Sprite>()->GetImage(), "Vek/WhiteRect");
    EXPECT_NE(row.TryFind("Text"), nullptr);
    EXPECT_TRUE(row.IsActiveInHierarchy());
    // The template stays where it was.
    EXPECT_EQ(rowTemplate->GetParent(), &scene.Root());

    // The component form resolves the template's node.
    Node& second = Vek_CloneMaker::Make(*rowTemplate->GetComponent<Sprite>(), *list);
    EXPECT_EQ(list->GetChildCount(), 2u);
    EXPECT_NE(&second, &row);
}

TEST(Vek_CloneMaker, ParentInsideTheTemplateGetsACopyOfTheWholeTemplate) {
    Scene scene;
    Node* seat = scene.Root().CreateChild("Seat");
    Node* inner = seat->CreateChild("Inner");
    Node& copy = Vek_CloneMaker::Make(*seat, *inner);
    EXPECT_EQ(copy.GetParent(), inner);
    // The copy brings its own Inner, which must be empty: the duplicate has to be finished before
    // it is hung below the original Inner, or it would contain itself.
    EXPECT_EQ(copy.TryFind("Inner")->GetChildCount(), 0u);
}

}  // namespace
}  // namespace pushfold
