#include "engine/DeleteQueue.h"

#include <iterator>
#include <utility>

#include "engine/Component.h"
#include "engine/Node.h"

namespace pushfold {

DeleteQueue::~DeleteQueue() {
    Flush();
}

void DeleteQueue::Add(std::unique_ptr<Node> node) {
    nodes_.push_back(std::move(node));
}

void DeleteQueue::Add(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
}

void DeleteQueue::TakeFrom(DeleteQueue& other) {
    nodes_.insert(nodes_.end(), std::make_move_iterator(other.nodes_.begin()),
                  std::make_move_iterator(other.nodes_.end()));
    components_.insert(components_.end(), std::make_move_iterator(other.components_.begin()),
                       std::make_move_iterator(other.components_.end()));
    other.nodes_.clear();
    other.components_.clear();
}

void DeleteQueue::Flush() {
    // Destructors may destroy more (a component freeing a helper node), so
    // keep going until nothing is left. Components go before nodes: a
    // component's node may be in the same batch.
    while (!IsEmpty()) {
        auto nodes = std::exchange(nodes_, {});
        auto components = std::exchange(components_, {});
        components.clear();
        nodes.clear();
    }
}

}  // namespace pushfold
