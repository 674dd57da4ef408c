#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Affine.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace pushfold {

class DeleteQueue;
class Scene;

// Thrown by Node::Find when a step of the path is missing; what() names the
// whole path and the node searched from.
class NodeNotFoundError : public std::runtime_error {
public:
    NodeNotFoundError(std::string path, const std::string& from);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A named scene node. The parent owns its children; a child points back
// without owning. Features live in components.
//
// Activity: a node is active in hierarchy when it and all its ancestors are
// active and the chain ends at a scene root. Only then do its components get
// OnEnable and may run routines. A tree built without a parent (a template
// being loaded, a clone) stays inert until it is added under the scene.
//
// Teardown, in this order (Destroy): the subtree is deactivated (OnDisable,
// routines stop), every component gets OnDestroy and its weak handles expire,
// the node leaves its parent so no Find sees it, and the memory is freed at
// the end of the frame (Scene::FlushDestroyed; outside a scene, with the top
// of the tree, or at the flush of the scene that tree joins). Callbacks may
// destroy, reparent or hide anything, including the node they run on.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- hierarchy ---
    Node* GetParent() const { return parent_; }
    Scene* GetScene() const { return scene_; }  // null while not under a scene root
    // Takes ownership and appends the child (which must have no parent); the
    // local transform is kept. Returns the child.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name);
    // Moves this node under another parent, keeping its local transform.
    void SetParent(Node& newParent);
    // Removes this node from its parent and hands it to the caller (inert).
    std::unique_ptr<Node> DetachFromParent();
    std::size_t GetChildCount() const { return children_.size(); }
    Node* GetChild(std::size_t index) const;  // null when out of range
    const std::vector<std::unique_ptr<Node>>& GetChildren() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    Node* GetRoot();

    // First direct child of that name, or null.
    Node* FindChild(std::string_view name) const;
    // Slash-separated names below this node ("UI/Left/Data/Text"); a leading
    // "/" starts at the top of the tree. Inactive nodes are found too.
    Node& Find(std::string_view path);
    Node* TryFind(std::string_view path);

    // --- transform ---
    const Vector3& GetLocalPosition() const { return localPosition_; }
    const Vector3& GetLocalScale() const { return localScale_; }
    const Vector3& GetLocalRotation() const { return localRotation_; }  // Euler degrees
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkWorldDirty();
    }
    void SetLocalRotation(const Vector3& eulerDegrees) {
        localRotation_ = eulerDegrees;
        MarkWorldDirty();
    }
    Affine GetLocalTransform() const;
    // Cached; recomputed after this node or an ancestor moved.
    const Affine& GetWorldTransform() const;
    Vector3 GetWorldPosition() const;
    void SetWorldPosition(const Vector3& p);

    // --- activity ---
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }

    // --- lifetime ---
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    const Lifetime& GetLifetime() const { return lifetime_; }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponent(std::move(owned));
        return raw;
    }
    // Attaches; OnEnable follows at once when the node is active in hierarchy.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth-first, this node first, inactive nodes included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponentList() const { return components_; }
    // Goes up whenever a component's visible bounds may have changed.
    std::uint64_t GetBoundsVersion() const { return boundsVersion_; }

    // A deep copy: name, transform, active flag, components (Component::Clone)
    // and children. The copy has no parent and is inert until added.
    std::unique_ptr<Node> Clone() const;

private:
    friend class Component;
    friend class Scene;

    bool ComputeActiveInHierarchy() const;
    void MarkWorldDirty();
    void RefreshHierarchy();
    void SetSceneRecursive(Scene* scene);
    void DestroyComponentsRecursive();
    void DestroyComponent(Component& component);
    // Out of the parent's children, parent cleared; nothing else changes.
    std::unique_ptr<Node> TakeFromParent();
    // Where what is destroyed in this tree waits: the scene's queue, or the
    // one of the tree's top outside a scene.
    DeleteQueue& DeadQueue();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool isSceneRoot_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    Vector3 localRotation_;
    // A dirty node has only dirty descendants, so marking stops early.
    mutable Affine world_;
    mutable bool worldDirty_ = true;
    std::uint64_t boundsVersion_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Lifetime lifetime_;
    // Only on the top of a tree outside any scene, once something in it was
    // destroyed: freed with the tree, or handed on when the tree is added.
    std::unique_ptr<DeleteQueue> treeDead_;
};

}  // namespace pushfold
