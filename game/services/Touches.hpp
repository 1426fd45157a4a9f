#pragma once

#include <initializer_list>

#include "engine/core/Geometry.hpp"

namespace engine {
class Node;
}

// Whether a touch at `world` (design space) lands in the node's bounding box, compared in the
// node's parent's space. A node scaled to nothing is never hit. The node must be marked as a
// touch target (see below); one that is not is reported as a misuse.
bool hits(const engine::Node& node, engine::Vec2 world);

// Marks the nodes a scene tests touches against in its own handler (with hits(), or as the
// zone of a drop or a rub) as its touch targets, for tools that tell them from decorations;
// called where the scene makes or finds them. Drawing and touches are unchanged.
void markTouchTargets(std::initializer_list<engine::Node*> nodes);

// Reports a misuse when the node is not marked as a touch target: for the kit's drop and rub
// zones, as hits() does for its nodes.
void requireTouchTarget(const engine::Node& node);
