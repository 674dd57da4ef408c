#pragma once

#include <memory>
#include <vector>

namespace pushfold {

class Component;
class Node;

// Destroyed nodes and components, kept until Flush so that code still
// running inside their callbacks never touches freed memory. A scene owns
// one for its tree (flushed at the end of each frame); the top of a tree
// outside any scene owns one for that tree until it joins another.
class DeleteQueue {
public:
    DeleteQueue() = default;
    ~DeleteQueue();
    DeleteQueue(const DeleteQueue&) = delete;
    DeleteQueue& operator=(const DeleteQueue&) = delete;

    void Add(std::unique_ptr<Node> node);
    void Add(std::unique_ptr<Component> component);
    // Moves everything `other` holds to the back of this queue.
    void TakeFrom(DeleteQueue& other);
    bool IsEmpty() const { return nodes_.empty() && components_.empty(); }

    // Frees it all, and what the destructors destroy meanwhile.
    void Flush();

private:
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pushfold
