/*
 * Checks the node tree of a scene: path lookup, activation, destruction, reparenting, cloning and
 * world transforms. Most tests attach a component that writes each lifecycle callback to a shared
 * log, then change the tree and compare the exact order of events. Destruction is tested as two
 * stages: Destroy runs the callbacks and detaches at once, while memory is released later by
 * FlushDestroyed or with the owning tree. Logs and counters are declared before the scene that
 * reports to them, because teardown still writes to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

// Writes "<tag>:<event>" for each callback; a hook may run user code inside one.
class Recorder : public ComponentOf<Recorder> {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    // The log is borrowed, not owned. Clone copies the pointer and the tag along with the
    // component, so a clone reports to the same log under the same tag.
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    std::function<void(Recorder&)> onDisableHook;
    std::function<void(Recorder&)> onEnableHook;
    int value = 0;

protected:
    void OnEnable() override {
        // The event is written before the hook runs, so anything the hook causes is logged after
        // it, and an event is recorded even if its hook throws.
        Write("enable");
        if (onEnableHook) {
            onEnableHook(*this);
        }
    }
    void OnDisable() override {
        Write("disable");
        if (onDisableHook) {
            onDisableHook(*this);
        }
    }
    void Start() override { Write("start"); }
    void OnDestroy() override { Write("destroy"); }

private:
    void Write(const char* what) { log_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

using Log_ = std::vector<std::string>;

TEST(NodeFind, PathsResolveOrNameTheWholePath) {
    Scene scene;
    Node* ui = scene.Root().CreateChild("UI");
    Node* left = ui->CreateChild("Left");
    Node* text = left->CreateChild("Data")->CreateChild("Text");
    left->Hide();  // inactive nodes are still found

    struct Case {
        const char* path;
        Node* expected;
    };
    // Paths are resolved from the UI node. A leading slash starts at the scene root instead, so
    // "/UI/Left/Data/Text" reaches the same node as "Left/Data/Text". The failing cases miss at
    // the last step, at the first step, and below a leaf.
    const Case cases[] = {
        {"Left/Data/Text", text},       {"Left", left},     {"/UI/Left/Data/Text", text},
        {"Left/Data/Missing", nullptr}, {"Right", nullptr}, {"Left/Data/Text/Deeper", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ui->TryFind(c.path), c.expected);
        if (c.expected) {
            EXPECT_EQ(&ui->Find(c.path), c.expected);
        } else {
            try {
                ui->Find(c.path);
                // Reached just when Find returns normally, which is a failure here: unlike
                // TryFind, it reports a miss by throwing, and the error must carry the whole path.
                ADD_FAILURE() << "no error";
            } catch (const NodeNotFoundError& e) {
                EXPECT_EQ(e.Path(), c.path);
                EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos);
            }
        }
    }
}

TEST(NodeActivity, ComponentsFollowActiveInHierarchy) {
    Log_ log;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto tree = std::make_unique<Node>("Layout");
    tree->AddComponent<Recorder>(&log, "layout");
    Node* child = tree->CreateChild("Child");
    child->AddComponent<Recorder>(&log, "child");
    EXPECT_FALSE(tree->IsActiveInHierarchy()) << "a tree outside the scene is inert";
    EXPECT_TRUE(log.empty());

    // AddChild takes ownership of the tree and returns a plain pointer for further use. Joining an
    // active scene enables the components, parent before child.
    Node* layout = scene.Root().AddChild(std::move(tree));
    EXPECT_EQ(log, (Log_{"layout:enable", "child:enable"}));
    EXPECT_EQ(child->GetScene(), &scene);

    log.clear();
    layout->Hide();
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // Hiding the parent changes the child's effective state but not its own flag, which is why
    // showing the parent again can bring the child back.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_EQ(log, (Log_{"layout:disable", "child:disable"}));

    log.clear();
    // The child is already inactive through its parent, so hiding it logs nothing. It does clear
    // the child's own flag, which keeps it disabled when the parent returns.
    child->Hide();
    layout->Show();
    EXPECT_EQ(log, (Log_{"layout:enable"})) << "a hidden child stays disabled";

    log.clear();
    // The child was enabled earlier but is hidden now, so its start is held back, not lost. It
    // comes after the child is shown again.
    scene.RunPendingStarts();
    EXPECT_EQ(log, (Log_{"layout:start"})) << "start waits for the first enable";
    child->Show();
    scene.RunPendingStarts();
    // The second call must add nothing, because a component starts once.
    scene.RunPendingStarts();
    EXPECT_EQ(log, (Log_{"layout:start", "child:enable", "child:start"}));

    log.clear();
    // Detaching hands ownership back to the caller. The child leaves the scene and is disabled,
    // but it is not destroyed, so no destroy event appears.
    std::unique_ptr<Node> detached = child->DetachFromParent();
    EXPECT_EQ(log, (Log_{"child:disable"}));
    EXPECT_EQ(detached->GetScene(), nullptr);
}

TEST(NodeActivity, AddingAComponentToAnActiveNodeEnablesIt) {
    Log_ log;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.Root().CreateChild("A")->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log_{"a:enable"}));
}

TEST(NodeActivity, CallbackHidingItsParentStopsThePropagation) {
    Log_ log;  // outlives the scene, whose teardown still reports
    Scene scene;
    Node* parent = scene.Root().CreateChild("P");
    // Hidden first so that the hook can be installed before any enable happens. AddComponent on an
    // active node would call OnEnable before the caller had the pointer.
    parent->Hide();
    auto* first = parent->CreateChild("A")->AddComponent<Recorder>(&log, "a");
    parent->CreateChild("B")->AddComponent<Recorder>(&log, "b");
    first->onEnableHook = [parent](Recorder&) { parent->Hide(); };
    // Showing P enables A, whose hook hides P again at once. A is disabled, and the walk must
    // notice the change and not go on to enable B.
    parent->Show();
    EXPECT_EQ(log, (Log_{"a:enable", "a:disable"}));
    EXPECT_FALSE(parent->Find("B").IsActiveInHierarchy());
}

TEST(NodeDestroy, DeactivatesDetachesAndFreesAtFlush) {
    Log_ log;  // outlives the scene, whose teardown still reports
    Scene scene;
    Node* layout = scene.Root().CreateChild("Layout");
    Node* button = layout->CreateChild("Button");
    auto* rec = button->AddComponent<Recorder>(&log, "button");
    Weak<Node> weakButton(button);
    Weak<Recorder> weakRec(rec);
    log.clear();

    // Destroying the parent takes the whole subtree with it. The button logs its disable before
    // its destroy, and both weak handles expire now, although the memory stays until the flush.
    layout->Destroy();
    EXPECT_EQ(log, (Log_{"button:disable", "button:destroy"}));
    EXPECT_FALSE(weakButton);
    EXPECT_FALSE(weakRec);
    // An expired handle throws on access, so stale use does not touch the dead component.
    EXPECT_THROW(weakRec->value++, ExpiredHandleError);
    EXPECT_EQ(scene.Root().TryFind("Layout"), nullptr);
    // Still in memory for code running in this frame.
    EXPECT_TRUE(layout->IsDestroyed());
    EXPECT_EQ(layout->GetParent(), nullptr);
    layout->Destroy();  // again: nothing
    scene.FlushDestroyed();
    EXPECT_EQ(log.size(), 2u);
}

TEST(NodeDestroy, CallbacksMayDestroyAnythingMidTeardown) {
    // Each case destroys something else from inside a callback of the node
    // being torn down; the sanitizers catch any use after free.
    struct Case {
        const char* name;
        std::function<void(Node& self, Node& sibling, Node& parent)> act;
    };
    const Case cases[] = {
        {"itself", [](Node& self, Node&, Node&) { self.Destroy(); }},
        {"its sibling", [](Node&, Node& sibling, Node&) { sibling.Destroy(); }},
        {"its parent", [](Node&, Node&, Node& parent) { parent.Destroy(); }},
        {"moves the sibling away",
         [](Node&, Node& sibling, Node&) { sibling.SetParent(*sibling.GetRoot()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log_ log;
        Scene scene;
        Node* parent = scene.Root().CreateChild("P");
        Node* self = parent->CreateChild("Self");
        Node* sibling = parent->CreateChild("Sibling");
        sibling->AddComponent<Recorder>(&log, "sibling");
        auto* rec = self->AddComponent<Recorder>(&log, "self");
        // The node pointers are captured by value and the case by reference. The hook can fire
        // more than once, first on Hide and again on the final Destroy if the node was re-enabled,
        // so each action must tolerate being repeated.
        rec->onDisableHook = [&, self, sibling, parent](Recorder&) { c.act(*self, *sibling, *parent); };
        parent->Hide();
        // Depending on the case, the parent may already be dead here. Show and Destroy must still
        // be harmless on it, and its memory is valid because nothing has been flushed yet.
        parent->Show();
        parent->Destroy();
        scene.FlushDestroyed();
        EXPECT_EQ(scene.Root().TryFind("P"), nullptr);
    }
}

// Counts its own frees, to see when a destroyed node's memory goes.
class FreeCounter : public ComponentOf<FreeCounter> {
public:
    static constexpr std::string_view kTypeName = "FreeCounter";
    explicit FreeCounter(int* freed) : freed_(freed) {}
    // The destructor marks the release of memory, whereas OnDestroy marks the call to Destroy. The
    // tests below measure the gap between the two.
    ~FreeCounter() override { ++*freed_; }
    std::function<void()> onDestroyHook;

protected:
    void OnDestroy() override {
        if (onDestroyHook) {
            onDestroyHook();
        }
    }

private:
    int* freed_;
};

TEST(NodeDestroy, TheDeadWaitForTheFlushOfTheirOwnTree) {
    {
        SCOPED_TRACE("each scene frees only its own dead");
        int freed = 0;
        Scene scene;
        Scene other;
        // The count must stay at zero after the other scene flushes, then reach one when the
        // node's own scene does.
        scene.Root().CreateChild("N")->AddComponent<FreeCounter>(&freed)->GetNode()->Destroy();
        other.FlushDestroyed();
        EXPECT_EQ(freed, 0);
        scene.FlushDestroyed();
        EXPECT_EQ(freed, 1);
    }
    {
        SCOPED_TRACE("a tree outside the scene keeps its dead until it joins one");
        int freed = 0;
        Scene scene;
        auto tree = std::make_unique<Node>("Tree");
        Node* parent = tree->CreateChild("Parent");
        auto* child = parent->CreateChild("Child")->AddComponent<FreeCounter>(&freed);
        // The parent goes while the child's callback runs: nothing may be freed yet.
        child->onDestroyHook = [parent] { parent->Destroy(); };
        // The child's callback destroys Parent while the child is still being torn down, so both
        // are dead with no scene to flush them.
        child->GetNode()->Destroy();
        // Destroys the component alone; its node stays. With Parent gone, Dropped is the one child
        // left in the tree.
        tree->CreateChild("Dropped")->AddComponent<FreeCounter>(&freed)->Destroy();
        EXPECT_EQ(tree->GetChildCount(), 1u);
        EXPECT_EQ(freed, 0);
        // Joining the scene passes the waiting dead to it but frees nothing by itself. The next
        // flush releases both counters, the one on Child and the one on Dropped.
        scene.Root().AddChild(std::move(tree));
        EXPECT_EQ(freed, 0);
        scene.FlushDestroyed();
        EXPECT_EQ(freed, 2);
    }
    {
        SCOPED_TRACE("a tree freed by its owner frees its dead with it");
        int freed = 0;
        auto tree = std::make_unique<Node>("Tree");
        tree->CreateChild("Child")->AddComponent<FreeCounter>(&freed)->GetNode()->Destroy();
        EXPECT_EQ(freed, 0);
        // No scene was ever involved, so the owner's release of the tree is what frees the
        // destroyed child.
        tree.reset();
        EXPECT_EQ(freed, 1);
    }
}

TEST(NodeDestroy, ThrowingCallbackIsLoggedAndTheDestroyCompletes) {
    Log_ log;
    Scene scene;
    Node* n = scene.Root().CreateChild("N");
    auto* first = n->AddComponent<Recorder>(&log, "first");
    n->AddComponent<Recorder>(&log, "second");
    first->onDisableHook = [](Recorder&) { throw std::runtime_error("missing Data/Text"); };
    log.clear();
    n->Destroy();
    // The throw from the first component cuts short neither the other callbacks nor the destroy.
    // All components are disabled before the first is destroyed, and the exception's text ends up
    // in a single log line.
    EXPECT_EQ(log, (Log_{"first:disable", "second:disable", "first:destroy", "second:destroy"}));
    EXPECT_EQ(scene.Root().TryFind("N"), nullptr);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("missing Data/Text"), std::string::npos);
}

TEST(NodeDestroy, DestroyingOneComponentKeepsTheNode) {
    Log_ log;  // outlives the scene, whose teardown still reports
    Scene scene;
    Node* n = scene.Root().CreateChild("N");
    auto* rec = n->AddComponent<Recorder>(&log, "r");
    rec->Destroy();
    // Destroying a component that was active disables it first, just as destroying its node would.
    EXPECT_EQ(log, (Log_{"r:enable", "r:disable", "r:destroy"}));
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(n->IsDestroyed());
}

TEST(NodeHierarchy, RejectsCyclesAndSecondParents) {
    Scene scene;
    Node* a = scene.Root().CreateChild("A");
    Node* b = a->CreateChild("B");
    EXPECT_THROW(b->SetParent(*b), std::logic_error);
    // B is a child of A, so this would close a loop. Making a node its own parent, as above, is
    // refused in the same way.
    EXPECT_THROW(a->SetParent(*b), std::logic_error);
    auto orphan = std::make_unique<Node>("Orphan");
    // A parentless node held by a unique_ptr joins a tree through AddChild, which takes over that
    // pointer. SetParent throws for it instead.
    EXPECT_THROW(orphan->SetParent(*a), std::logic_error);
    EXPECT_THROW(b->AddChild(nullptr), std::invalid_argument);

    Node* c = a->CreateChild("C");
    // The children were B, C. Moving C to index 0 shifts B to 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(a->GetChild(0), c);
    EXPECT_EQ(b->GetSiblingIndex(), 1u);
}

TEST(NodeClone, CopiesTreeAndComponentsIndependently) {
    Log_ log;  // outlives the scene, whose teardown still reports
    Scene scene;
    Node* seat = scene.Root().CreateChild("Seat");
    seat->SetLocalPosition({10, 20, 1});
    seat->SetLocalScale({2, 2, 1});
    auto* rec = seat->AddComponent<Recorder>(&log, "seat");
    rec->value = 7;
    Node* label = seat->CreateChild("Label");
    label->Hide();

    std::unique_ptr<Node> copy = seat->Clone();
    // The clone belongs to the caller and is in no scene, so it is inert and its callbacks do not
    // run until it is added.
    EXPECT_FALSE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetLocalPosition(), (Vector3{10, 20, 1}));
    EXPECT_EQ(copy->GetLocalScale(), (Vector3{2, 2, 1}));
    auto* copyRec = copy->GetComponent<Recorder>();
    ASSERT_NE(copyRec, nullptr);
    EXPECT_NE(copyRec, rec);
    EXPECT_EQ(copyRec->value, 7);
    EXPECT_EQ(copyRec->TypeName(), "Recorder");
    ASSERT_NE(copy->TryFind("Label"), nullptr);
    EXPECT_FALSE(copy->Find("Label").IsActiveSelf());

    log.clear();
    Node* placed = scene.Root().AddChild(std::move(copy));
    // The clone's single enable appears under the copied tag. Its hidden Label stays hidden, as in
    // the original.
    EXPECT_EQ(log, (Log_{"seat:enable"}));
    placed->Destroy();
    EXPECT_TRUE(Weak<Recorder>(rec)) << "the original lives on";
}

TEST(NodeTransform, WorldComposesParentTransforms) {
    Scene scene;
    Node* parent = scene.Root().CreateChild("P");
    parent->SetLocalPosition({100, 0, -5});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation({0, 0, 90});
    Node* child = parent->CreateChild("C");
    child->SetLocalPosition({10, 0, 1});
    // The local point (10, 0, 1) is scaled to (20, 0, 1), turned 90 degrees about z to (0, 20, 1),
    // then moved by (100, 0, -5) to give (100, 20, -4).
    const Vector3 w = child->GetWorldPosition();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 20, 1e-4);
    EXPECT_NEAR(w.z, -4, 1e-4);

    // The cached world transform follows moves of any ancestor and reparenting.
    scene.Root().SetLocalPosition({0, 1000, 0});
    EXPECT_NEAR(child->GetWorldPosition().y, 1020, 1e-3);
    scene.Root().SetLocalPosition({0, 0, 0});
    Node* other = scene.Root().CreateChild("Other");
    other->SetLocalPosition({-50, 0, 0});
    // Reparenting keeps the local position, not the world one, so x becomes -50 + 10 = -40.
    child->SetParent(*other);
    EXPECT_NEAR(child->GetWorldPosition().x, -40, 1e-4);
    child->SetParent(*parent);

    // Setting a world position has to undo the parent's move, rotation and scale. Here the local
    // position becomes (0, 50, 5), which maps back to the origin.
    child->SetWorldPosition({0, 0, 0});
    const Vector3 back = child->GetWorldPosition();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

}  // namespace
}  // namespace pushfold
