#pragma once

#include "engine/core/Geometry.hpp"

namespace engine {
class Sprite;
}  // namespace engine

// What a sprite's picture draws, as a player sees it: its opaque pixels, in the space of the
// sprite's tree (design space for a node on stage).
namespace gametest {

// Whether the picture is opaque at that point.
bool drawsAt(const engine::Sprite& sprite, engine::Vec2 world);

// The box of the opaque pixels (a plain picture's whole box); empty, and a failure, when the
// picture draws nothing.
engine::Rect drawnBox(const engine::Sprite& sprite);

}  // namespace gametest
