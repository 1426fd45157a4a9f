/*
 * Converts the touch into the parent's space before testing the box; a node without a parent takes
 * it unchanged.
 */
#include "services/Touches.hpp"

#include "engine/scene/Node.hpp"

bool hits(const engine::Node& node, engine::Vec2 world) {
    const engine::Rect box = node.boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) {
        return false;
    }
    const engine::Vec2 point = node.parent() ? node.parent()->toLocal(world) : world;
    return box.contains(point);
}
