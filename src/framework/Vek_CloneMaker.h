#pragma once

namespace pushfold {

class Component;
class Node;

// Copies a node that is already in a scene (a list row, a seat) with all its
// children and components under a parent. The copy takes the template's
// local position and scale relative to the new parent, and its world
// rotation; callers move it afterwards.
class Vek_CloneMaker {
public:
    Vek_CloneMaker() = delete;

    static Node& Make(const Node& baseGO, Node& parentTF);
    // The template given by any component of its node.
    static Node& Make(const Component& baseGO, Node& parentTF);
};

}  // namespace pushfold
