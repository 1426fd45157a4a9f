/*
 * A node that starts out at the view's design size, or 960 by 640 when the engine has no view.
 */
#include "engine/scene/Layer.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

namespace {

Size designSize(const Engine& engine) {
    return engine.view() ? engine.view()->designSize() : Size{960, 640};
}

}  // namespace

Layer::Layer(Engine& engine) : Node(engine) {
    setContentSize(designSize(engine));
}

bool Layer::init() {
    return true;
}

}  // namespace engine
