#pragma once

#include "engine/core/Geometry.hpp"

namespace engine {
class Node;
}

// Whether a touch at `world` (design space) lands in the node's bounding box, compared in the
// node's parent's space. A node scaled to nothing is never hit.
bool hits(const engine::Node& node, engine::Vec2 world);
