#pragma once

#include "engine/core/Geometry.hpp"

namespace engine {
class Node;
}

// Dragging a node (a copy of a thumbnail, a ring, the tape) onto a drop zone, on the frame's
// touch hooks: picked up on touch down, it follows every move and is dropped the moment its
// box meets the zone's, while the finger is still moving; a release elsewhere hands it back
// to the scene to send home.

// What one move of the finger did.
enum class Drag {
    // Nothing is being dragged.
    Idle,
    // The node followed the finger, short of the zone.
    Moved,
    // The node followed the finger onto the zone: the drag is over, the scene places it.
    Dropped,
};

class DragCopy {
  public:
    // Starts dragging `node` (shown, under the finger at `world`). The node must outlive the
    // drag (a node of the scene's tree).
    void pickUp(engine::Node& node, engine::Vec2 world);
    // Moves the dragged node to `world` and tests it against `zone`.
    Drag move(engine::Vec2 world, const engine::Node& zone);
    // Ends the drag without a drop; the node that was dragged (null when none) goes home.
    engine::Node* release();

    bool dragging() const { return node_ != nullptr; }
    engine::Node* node() const { return node_; }

  private:
    engine::Node* node_ = nullptr;
};
