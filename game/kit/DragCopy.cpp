/*
 * Holds the whole drag in one node pointer, which pickUp sets, move follows and tests, and a drop
 * or release clears.
 */
#include "kit/DragCopy.hpp"

#include <utility>

#include "engine/scene/Node.hpp"
#include "kit/Boxes.hpp"
#include "services/Touches.hpp"

void DragCopy::pickUp(engine::Node& node, engine::Vec2 world) {
    node_ = &node;
    follow(node, world);
    node.setVisible(true);
}

Drag DragCopy::move(engine::Vec2 world, const engine::Node& zone) {
    if (!node_) {
        return Drag::Idle;
    }
    follow(*node_, world);
    requireTouchTarget(zone);
    if (!meets(*node_, zone)) {
        return Drag::Moved;
    }
    // From here a further move answers Idle and release returns null.
    node_ = nullptr;
    return Drag::Dropped;
}

engine::Node* DragCopy::release() {
    return std::exchange(node_, nullptr);
}
