#include "engine/EdgeAnchor.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace pushfold {

void ScreenFollower::OnEnable() {
    if (Scene* scene = GetScene()) {
        scene->FollowScreen(*this);
    }
}

namespace {

// -1, 0 or +1 in x and y: which way the edge lies from the centre.
Vector2 Direction(Edge edge) {
    switch (edge) {
        case Edge::Left: return {-1, 0};
        case Edge::Right: return {1, 0};
        case Edge::Top: return {0, 1};
        case Edge::Bottom: return {0, -1};
        case Edge::UpperLeft: return {-1, 1};
        case Edge::UpperRight: return {1, 1};
        case Edge::LowerLeft: return {-1, -1};
        case Edge::LowerRight: return {1, -1};
    }
    return {};
}

// What the window shows beyond the design area on each side, in world units.
Vector2 Beyond(const Scene& scene) {
    const Camera& camera = scene.GetCamera();
    const Vector2 half = camera.HalfExtent(scene.GetScreen());
    return {half.x - camera.worldWidth * 0.5f, half.y - camera.worldHeight * 0.5f};
}

// The parent's world scale in x and y (anchored nodes sit under unrotated groups).
Vector2 ParentScale(const Node& node) {
    const Node* parent = node.GetParent();
    if (!parent) {
        return {1, 1};
    }
    const Affine& world = parent->GetWorldTransform();
    const float x = world.m[0][0];
    const float y = world.m[1][1];
    return {x != 0 ? x : 1, y != 0 ? y : 1};
}

}  // namespace

void EdgeAnchor::SetEdge(Edge edge) {
    edge_ = edge;
    if (IsEnabled()) {
        Follow();
    }
}

void EdgeAnchor::OnEnable() {
    ScreenFollower::OnEnable();
    Follow();
}

void EdgeAnchor::Follow() {
    Node* node = GetNode();
    const Scene* scene = GetScene();
    if (!node || !scene) {
        return;
    }
    const Vector2 beyond = Beyond(*scene);
    const Vector2 direction = Direction(edge_);
    const Vector2 wanted{beyond.x * direction.x, beyond.y * direction.y};
    if (wanted.x == applied_.x && wanted.y == applied_.y) {
        return;
    }
    const Vector2 scale = ParentScale(*node);
    Vector3 position = node->GetLocalPosition();
    position.x += (wanted.x - applied_.x) / scale.x;
    position.y += (wanted.y - applied_.y) / scale.y;
    node->SetLocalPosition(position);
    applied_ = wanted;
}

void CoverScreen::OnEnable() {
    ScreenFollower::OnEnable();
    Follow();
}

void CoverScreen::Follow() {
    Node* node = GetNode();
    const Scene* scene = GetScene();
    if (!node || !scene) {
        return;
    }
    const Camera& camera = scene->GetCamera();
    const Vector2 half = camera.HalfExtent(scene->GetScreen());
    if (camera.worldWidth <= 0 || camera.worldHeight <= 0 || half.x <= 0 || half.y <= 0) {
        return;
    }
    const Vector2 wanted{half.x * 2 / camera.worldWidth, half.y * 2 / camera.worldHeight};
    if (wanted.x == applied_.x && wanted.y == applied_.y) {
        return;
    }
    Vector3 scale = node->GetLocalScale();
    scale.x *= wanted.x / applied_.x;
    scale.y *= wanted.y / applied_.y;
    node->SetLocalScale(scale);
    applied_ = wanted;
}

}  // namespace pushfold
