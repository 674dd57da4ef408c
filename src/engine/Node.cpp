/*
 * Builds and changes a tree in which a parent owns its children, and keeps what nodes inherit
 * (world transform, scene pointer, active state) in step with it. Calls that move a node fix its
 * links first, then mark its transform dirty, pass the scene down, and last run RefreshHierarchy,
 * so component callbacks see a finished tree. World transforms are worked out on demand from the
 * parent's cached one. A destroyed component or child goes to the queue that DeadQueue picks, so
 * its memory outlives the callbacks still running on it.
 */
#include "engine/Node.h"

#include <algorithm>
#include <utility>

#include "engine/DeleteQueue.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {

// The base class is built first, so the message has read the path before path_ moves it away.
NodeNotFoundError::NodeNotFoundError(std::string path, const std::string& from)
    : std::runtime_error("node not found: \"" + path + "\" under \"" + from + "\""), path_(std::move(path)) {}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Handles to this node expire before anything it owns is freed, so the destructors run below
    // cannot reach it through one.
    lifetime_.End();
    // The tree's dead first: a dead component may still point at its node.
    treeDead_.reset();
    // Children and components go without callbacks: a tree is only freed
    // after Destroy ran them, or when it never became active.
    components_.clear();
    children_.clear();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) {
        throw std::invalid_argument("AddChild: no node given");
    }
    if (child->parent_ || child->isSceneRoot_) {
        throw std::logic_error("AddChild: \"" + child->name_ + "\" already has a parent");
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            throw std::logic_error("AddChild: \"" + child->name_ + "\" would become its own ancestor");
        }
    }
    Node* raw = child.get();
    // A dead queue belongs on the top of a tree, which the child stops being here. Its contents go
    // to this tree's queue once the child is linked.
    const std::unique_ptr<DeleteQueue> dead = std::move(raw->treeDead_);
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (dead) {
        DeadQueue().TakeFrom(*dead);
    }
    raw->MarkWorldDirty();
    raw->SetSceneRecursive(scene_);
    raw->RefreshHierarchy();
    return raw;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

void Node::SetParent(Node& newParent) {
    // Starts at newParent itself, so a node cannot become its own parent either. Both checks run
    // before anything moves, so a throw leaves the tree as it was.
    for (const Node* n = &newParent; n; n = n->parent_) {
        if (n == this) {
            throw std::logic_error("SetParent: \"" + newParent.name_ + "\" is inside \"" + name_ + "\"");
        }
    }
    if (!parent_) {
        throw std::logic_error("SetParent: \"" + name_ + "\" has no parent; use AddChild to hand it over");
    }
    // Going on would push the node to the end of the list; returning keeps its sibling place.
    if (parent_ == &newParent) {
        return;
    }
    // Move the ownership without passing through an inactive state, so a
    // move between two active parents sends no OnDisable / OnEnable.
    std::unique_ptr<Node> self = TakeFromParent();
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    MarkWorldDirty();
    SetSceneRecursive(newParent.scene_);
    RefreshHierarchy();
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) {
        return nullptr;
    }
    std::unique_ptr<Node> self = TakeFromParent();
    MarkWorldDirty();
    // Cleared before the refresh, so components are switched off with GetScene() already null.
    SetSceneRecursive(nullptr);
    RefreshHierarchy();
    return self;
}

// Needs a parent: neither parent_ nor the search result is checked. The pointer is moved out
// before the erase, which then drops an empty slot and not the node.
std::unique_ptr<Node> Node::TakeFromParent() {
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

DeleteQueue& Node::DeadQueue() {
    if (scene_) {
        return scene_->deleteQueue_;
    }
    Node* top = GetRoot();
    if (!top->treeDead_) {
        top->treeDead_ = std::make_unique<DeleteQueue>();
    }
    return *top->treeDead_;
}

Node* Node::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t Node::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    // The node itself is in the list, so size() - 1 cannot wrap. The index counts places after the
    // removal: in A B C D, moving A to 2 leaves B C D and then gives B C A D.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Node* Node::GetRoot() {
    Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return n;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::TryFind(std::string_view path) {
    Node* at = this;
    if (!path.empty() && path.front() == '/') {
        at = GetRoot();
    }
    // For "UI/Left", the first round takes 0 to 2 ("UI"), the second 3 to 7 ("Left"), and pos 8
    // ends the loop. Empty steps are skipped, so "UI//Left/" finds the same node, "" gives this
    // node and "/" the top. There is no going back to try a second child of the same name.
    std::size_t pos = 0;
    while (at && pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > pos) {
            at = at->FindChild(path.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return at;
}

Node& Node::Find(std::string_view path) {
    if (Node* n = TryFind(path)) {
        return *n;
    }
    throw NodeNotFoundError(std::string(path), name_);
}

Affine Node::GetLocalTransform() const {
    return Affine::FromTRS(localPosition_, localRotation_, localScale_);
}

const Affine& Node::GetWorldTransform() const {
    if (worldDirty_) {
        // The parent is brought up to date first, so a clean node does not sit below a dirty one.
        // MarkWorldDirty relies on that when it stops early.
        world_ = parent_ ? parent_->GetWorldTransform().ThenTRS(localPosition_, localRotation_, localScale_)
                         : GetLocalTransform();
        worldDirty_ = false;
    }
    return world_;
}

void Node::MarkWorldDirty() {
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (auto& child : children_) {
        child->MarkWorldDirty();
    }
}

Vector3 Node::GetWorldPosition() const {
    // A local position is in the parent's space, so this node's own rotation and scale play no
    // part.
    return parent_ ? parent_->GetWorldTransform().Apply(localPosition_) : localPosition_;
}

void Node::SetWorldPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->GetWorldTransform().Inverse().Apply(p) : p);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshHierarchy();
}

// Reads the parent's stored flag, not the whole chain, so a parent must be refreshed before its
// children.
bool Node::ComputeActiveInHierarchy() const {
    return !destroyed_ && activeSelf_ && (isSceneRoot_ || (parent_ && parent_->activeInHierarchy_));
}

void Node::RefreshHierarchy() {
    const bool want = ComputeActiveInHierarchy();
    // The children depend on this flag alone from above, so an unchanged flag means the subtree
    // needs no visit.
    if (want == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = want;
    // Callbacks may destroy, move or toggle anything: walk snapshots of weak
    // handles, and stop as soon as this node's own state changed under us.
    Weak<Node> self(this);
    for (auto& weak : WeakSnapshot(components_)) {
        // If an OnEnable hides this node, the nested refresh has already switched everything off;
        // carrying on with the old value would undo that. The handle is tested first because
        // Destroy ends it.
        if (!self || activeInHierarchy_ != want) {
            return;
        }
        Component* c = weak.Get();
        if (c && c->node_ == this) {
            c->SetEnabledState(want);
        }
    }
    for (auto& weak : WeakSnapshot(children_)) {
        if (!self || activeInHierarchy_ != want) {
            return;
        }
        Node* child = weak.Get();
        if (child && child->parent_ == this) {
            child->RefreshHierarchy();
        }
    }
}

// No callbacks run here, so the children can be walked directly, without the weak snapshot
// RefreshHierarchy needs.
void Node::SetSceneRecursive(Scene* scene) {
    if (scene_ != scene) {
        ++boundsVersion_;  // text is measured by the scene's device
    }
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void Node::Destroy() {
    if (destroyed_) {
        return;
    }
    if (isSceneRoot_) {
        Log::Error("the scene root cannot be destroyed");
        return;
    }
    // Set before any callback: it makes the refresh compute inactive, and a nested Destroy returns
    // at once.
    destroyed_ = true;
    RefreshHierarchy();
    DestroyComponentsRecursive();
    if (parent_) {
        // Fetched while still linked. Outside a scene, a node already taken out would be its own
        // top and so end up owned by its own queue.
        DeleteQueue& queue = DeadQueue();
        queue.Add(TakeFromParent());
        SetSceneRecursive(nullptr);
    }
}

void Node::DestroyComponentsRecursive() {
    destroyed_ = true;
    for (auto& weak : WeakSnapshot(components_)) {
        if (Component* c = weak.Get(); c && !c->destroyed_) {
            c->destroyed_ = true;
            c->RunCallback("OnDestroy", &Component::OnDestroy);
            // Ended after the callback, so handles to the component still work during its
            // OnDestroy. The node's own handle likewise lasts until its whole subtree is done.
            c->lifetime_.End();
        }
    }
    for (auto& weak : WeakSnapshot(children_)) {
        if (Node* child = weak.Get(); child && child->parent_ == this) {
            child->DestroyComponentsRecursive();
        }
    }
    lifetime_.End();
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        throw std::invalid_argument("AddComponent: no component given");
    }
    if (component->node_) {
        throw std::logic_error("AddComponent: the component is already attached");
    }
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    ++boundsVersion_;
    if (activeInHierarchy_) {
        raw->SetEnabledState(true);
    }
    return raw;
}

void Node::DestroyComponent(Component& component) {
    // Disabling comes first, and its callback may itself destroy the component; the flag is
    // therefore tested afterwards, so OnDestroy runs once.
    component.SetEnabledState(false);
    if (component.destroyed_) {
        return;
    }
    component.destroyed_ = true;
    component.RunCallback("OnDestroy", &Component::OnDestroy);
    component.lifetime_.End();
    // Searched for only now, because the callbacks above may have added or removed components and
    // invalidated an earlier iterator.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) {
        DeadQueue().Add(std::move(*it));
        components_.erase(it);
        ++boundsVersion_;
    }
}

// Scene, scene-root mark and destroyed state are not copied, so even a copied scene root is a
// plain node. With no parent the copy is inactive, and attaching its components enables none of
// them.
std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(name_);
    copy->localPosition_ = localPosition_;
    copy->localScale_ = localScale_;
    copy->localRotation_ = localRotation_;
    copy->activeSelf_ = activeSelf_;
    for (const auto& c : components_) {
        copy->AddComponent(c->Clone());
    }
    for (const auto& child : children_) {
        copy->AddChild(child->Clone());
    }
    return copy;
}

}  // namespace pushfold
