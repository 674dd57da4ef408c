#pragma once

#include <string_view>

#include "engine/ScreenFollower.h"
#include "engine/Vector3.h"

namespace pushfold {

// Which edge of the shown area a node keeps its design distance to.
enum class Edge { Left, Right, Top, Bottom, UpperLeft, UpperRight, LowerLeft, LowerRight };

// Keeps its node at its design distance from one edge (or corner) of what
// the camera shows: on a window wider than the design area a node anchored
// "Right" moves right by what the window shows beyond the design area's
// right edge, on a 16:9 window it stays where the template put it. The node
// moves by the difference only, so put it on a group node that nothing else
// places (a side panel's parent), not on a node a controller moves.
class EdgeAnchor : public ComponentOf<EdgeAnchor, ScreenFollower> {
public:
    static constexpr std::string_view kTypeName = "EdgeAnchor";

    EdgeAnchor() = default;
    explicit EdgeAnchor(Edge edge) : edge_(edge) {}

    Edge GetEdge() const { return edge_; }
    void SetEdge(Edge edge);

    void OnScreenChanged() override { Follow(); }

protected:
    void OnEnable() override;

private:
    void Follow();

    Edge edge_ = Edge::Left;
    Vector2 applied_;  // world units the node stands moved by
};

// Stretches its node so that the design area it covers (a 1280 x 720
// background, a popup's dimmer and its tap-catching box) covers everything
// the camera shows. Scales about the node's origin: place it at the centre.
class CoverScreen : public ComponentOf<CoverScreen, ScreenFollower> {
public:
    static constexpr std::string_view kTypeName = "CoverScreen";

    void OnScreenChanged() override { Follow(); }

protected:
    void OnEnable() override;

private:
    void Follow();

    Vector2 applied_{1, 1};  // the stretch the node's scale holds now
};

}  // namespace pushfold
