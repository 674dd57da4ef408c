#include "engine/Scene.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/ScreenFollower.h"
#include "platform/Log.h"

namespace pushfold {

Scene::Scene() : root_(std::make_unique<Node>("Root")) {
    root_->isSceneRoot_ = true;
    root_->SetSceneRecursive(this);
    root_->RefreshHierarchy();
}

Scene::~Scene() {
    // Give every component its OnDisable / OnDestroy while the tree is whole.
    root_->isSceneRoot_ = false;
    root_->Destroy();
    FlushDestroyed();
    root_.reset();
    FlushDestroyed();
}

void Scene::QueueStart(Component& component) {
    pendingStarts_.emplace_back(&component);
}

void Scene::FollowScreen(ScreenFollower& follower) {
    for (const auto& weak : followers_) {
        if (weak.Get() == &follower) {
            return;
        }
    }
    // Forget the gone ones here, so the list stays as long as what lives.
    std::erase_if(followers_, [](const Weak<ScreenFollower>& weak) { return weak.Get() == nullptr; });
    followers_.emplace_back(&follower);
}

void Scene::ScreenChanged() {
    // A follower may build or destroy others (a layout rebuilt): walk a copy.
    const std::vector<Weak<ScreenFollower>> now = followers_;
    for (const auto& weak : now) {
        ScreenFollower* follower = weak.Get();
        if (follower && follower->IsEnabled()) {
            try {
                follower->OnScreenChanged();
            } catch (const std::exception& e) {
                Log::Error(std::string(follower->TypeName()) + ": OnScreenChanged failed: " + e.what());
            }
        }
    }
}

void Scene::RunPendingStarts() {
    // Starts may enable more components; those wait for the next frame.
    std::vector<Weak<Component>> due = std::exchange(pendingStarts_, {});
    for (auto& weak : due) {
        Component* c = weak.Get();
        if (c && c->enabled_ && !c->started_) {
            c->started_ = true;
            c->RunCallback("Start", &Component::Start);
        }
    }
}

void Scene::FlushDestroyed() {
    deleteQueue_.Flush();
}

void Scene::CollectDrawItems(const Node& node, DrawList& out) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const Affine& world = node.GetWorldTransform();
    for (const auto& c : node.GetComponentList()) {
        if (c->IsEnabled()) {
            c->AppendDrawItems(world, out);
        }
    }
    for (const auto& child : node.GetChildren()) {
        CollectDrawItems(*child, out);
    }
}

void Scene::BuildDrawList(DrawList& out) const {
    out.clear();
    CollectDrawItems(*root_, out);
    // Back to front; equal depths keep tree order. Most scenes are already
    // in order, so check before sorting.
    const auto further = [](const DrawItem& a, const DrawItem& b) { return a.z > b.z; };
    if (!std::is_sorted(out.begin(), out.end(), further)) {
        std::stable_sort(out.begin(), out.end(), further);
    }
}

void Scene::Step() {
    RunPendingStarts();
    scheduler_.ResumeDue();
    FlushDestroyed();
}

void Scene::AdvanceFrame(double seconds) {
    clock_.Advance(seconds);
    Step();
}

}  // namespace pushfold
