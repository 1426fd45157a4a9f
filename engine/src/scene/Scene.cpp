/*
 * The root node of a screen, sized like the view's design size, with a physics world only on
 * request. Its building and its release are recorded under its class name.
 */
#include "engine/scene/Scene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {

Scene::Scene(Engine& engine, Desc desc) : Node(engine), sceneClass_(std::move(desc.sceneClass)) {
    setContentSize(engine.view() ? engine.view()->designSize() : Size{960, 640});
    if (desc.withPhysics) {
        physics_ = std::make_unique<PhysicsWorld>();
    }
    // The engine keeps this name until the Director clears it when a scene takes over.
    engine.setBuildingScene(sceneClass_);
    engine.record("scene built", {{"class", sceneClass_}});
}

Scene::~Scene() {
    engine().record("scene released", {{"class", sceneClass_}});
}

std::unique_ptr<Scene> Scene::create(Engine& engine, Desc desc) {
    return std::make_unique<Scene>(engine, std::move(desc));
}

}  // namespace engine
