/*
 * Touch testing for scenes that handle touches themselves: nodes are marked first, then each touch
 * is compared with their boxes.
 */
#include "services/Touches.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

void requireTouchTarget(const engine::Node& node) {
    if (!node.touchTarget()) {
        node.engine().reportMisuse("touches are tested against '" + node.name() +
                                   "', which is not marked as a touch target");
    }
}

bool hits(const engine::Node& node, engine::Vec2 world) {
    requireTouchTarget(node);
    const engine::Rect box = node.boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) {
        return false;
    }
    // The bounding box is in the parent's coordinates, so the touch is converted there first;
    // without a parent, world space serves.
    const engine::Vec2 point = node.parent() ? node.parent()->toLocal(world) : world;
    return box.contains(point);
}

void markTouchTargets(std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) {
        node->setTouchTarget(true);
    }
}
