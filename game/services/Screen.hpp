#pragma once

namespace engine {
class Engine;
}

// The screen's height in device pixels: the integer part of the view's vertical scale times
// the design height. 0 when there is no view yet.
int screenHeightPixels(const engine::Engine& engine);
