#pragma once

#include "engine/core/Geometry.hpp"

namespace engine {
class Node;
}

// Box tests between nodes, for drops and strokes.

// Whether the two nodes' bounding boxes overlap (edges touching count). Nodes of one parent
// are compared in that parent's space, others in world space.
bool meets(const engine::Node& a, const engine::Node& b);

// Places `node` under the finger at `world` (design space), whatever its parent.
void follow(engine::Node& node, engine::Vec2 world);
