/*
 * Registers a layer's touch and tilt listeners with the engine's input service, so that scenes
 * need not fill in the listener fields themselves.
 */
#include "services/Listeners.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

engine::ListenerId listenForTouches(engine::Node& layer, TouchDown down, TouchEvent move,
                                    TouchEvent up) {
    // The copy must be taken before up is moved from below, or a cancelled touch would be left
    // without its handler.
    TouchEvent cancel = up;
    return layer.engine().input().addTouchListener(layer, {.down = std::move(down),
                                                           .move = std::move(move),
                                                           .up = std::move(up),
                                                           .cancel = std::move(cancel),
                                                           .swallow = true});
}

void listenForTilt(engine::Node& layer) {
    engine::Input& input = layer.engine().input();
    input.setAccelerometerEnabled(true);
    input.addAccelerationListener(layer, [](const engine::Acceleration&) {});
}
