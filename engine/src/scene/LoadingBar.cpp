/*
 * A sprite that also holds a percentage, clamped to 0 to 100 when set; a clone takes over the
 * current value.
 */
#include "engine/scene/LoadingBar.hpp"

#include <algorithm>

namespace engine {

LoadingBar::LoadingBar(Engine& engine) : Sprite(engine) {}

void LoadingBar::setPercent(double percent) {
    percent_ = std::clamp(percent, 0.0, 100.0);
}

std::unique_ptr<Node> LoadingBar::clone() const {
    auto copy = std::make_unique<LoadingBar>(engine());
    copySpriteInto(*copy);
    copy->percent_ = percent_;
    return copy;
}

}  // namespace engine
