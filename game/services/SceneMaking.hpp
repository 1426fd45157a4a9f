#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
class PhysicsWorld;
}

// The one way every scene class is made: an engine scene (with a physics world where the
// class wants one) whose only child is the class's layer. `LayerT` offers a constructor
// taking the engine and `bool build(engine::PhysicsWorld*)`.

// Builds a layer; a layer whose build fails is destroyed and nullptr comes back.
template <class LayerT>
std::unique_ptr<LayerT> createLayer(engine::Engine& engine, engine::PhysicsWorld* world) {
    auto layer = std::make_unique<LayerT>(engine);
    if (!layer->build(world)) {
        return nullptr;
    }
    return layer;
}

// The scene ready to be run. Without a layer when the build failed.
template <class LayerT>
std::unique_ptr<engine::Scene> createSceneOf(engine::Engine& engine, std::string sceneClass,
                                             bool withPhysics) {
    auto scene =
        engine::Scene::create(engine, {.sceneClass = sceneClass, .withPhysics = withPhysics});
    engine.setBuildingScene(sceneClass);
    auto layer = createLayer<LayerT>(engine, scene->physicsWorld());
    engine.setBuildingScene({});
    if (layer) {
        layer->setName(std::move(sceneClass));
        scene->addChild(std::move(layer));
    }
    return scene;
}

// Makes a fresh scene of one class; the navigation tables hold these.
using SceneMaker = std::unique_ptr<engine::Scene> (*)(engine::Engine& engine);
