/*
 * Compares and places nodes under different parents by going through the parents' transforms; a
 * node without a parent counts as already in world space.
 */
#include "kit/Boxes.hpp"

#include "engine/scene/Node.hpp"

namespace {

engine::Rect worldBox(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    return node.parent() ? node.parent()->toWorldTransform().applyToRect(box) : box;
}

}  // namespace

bool meets(const engine::Node& a, const engine::Node& b) {
    // Siblings share one space, so no transform is needed; two parentless nodes also take this
    // path.
    if (a.parent() == b.parent()) {
        return a.boundingBox().intersects(b.boundingBox());
    }
    return worldBox(a).intersects(worldBox(b));
}

void follow(engine::Node& node, engine::Vec2 world) {
    node.setPosition(node.parent() ? node.parent()->toLocal(world) : world);
}
