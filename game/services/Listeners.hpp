#pragma once

#include <functional>

#include "engine/input/Input.hpp"

namespace engine {
class Node;
}

// The listeners a game layer registers, written once: one touch listener that swallows what
// it claims, and the accelerometer switched on for a layer that ignores its readings.

using TouchDown = std::function<bool(const engine::Touch&)>;
using TouchEvent = std::function<void(const engine::Touch&)>;

// `down` claims a touch by returning true; a claimed touch's moves go to `move` and its end,
// cancelled or not, to `up`. Empty handlers are skipped.
engine::ListenerId listenForTouches(engine::Node& layer, TouchDown down, TouchEvent move = {},
                                    TouchEvent up = {});

// Turns the accelerometer on and binds a listener to `layer` that does nothing with it.
void listenForTilt(engine::Node& layer);
