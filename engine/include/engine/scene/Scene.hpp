#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.hpp"

namespace engine {

class PhysicsWorld;

// The root of what is on stage. `sceneClass` is the game's class name for the scene, used by
// read-back, logs and packaging-fault reports.
class Scene : public Node {
  public:
    static constexpr std::string_view kKind = "scene";

    struct Desc {
        std::string sceneClass;
        bool withPhysics = false;
    };

    Scene(Engine& engine, Desc desc);
    explicit Scene(Engine& engine) : Scene(engine, Desc{}) {}
    ~Scene() override;
    static std::unique_ptr<Scene> create(Engine& engine, Desc desc);

    std::string_view kind() const override { return kKind; }
    const std::string& sceneClass() const { return sceneClass_; }
    void setSceneClass(std::string sceneClass) { sceneClass_ = std::move(sceneClass); }

    // The scene's physics world, or nullptr for a plain scene.
    PhysicsWorld* physicsWorld() const { return physics_.get(); }

  private:
    std::string sceneClass_;
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace engine
