#pragma once

#include <memory>

#include "services/loadAd.hpp"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

// The blank first scene of every launch: writes the run's defaults, asks the host for the
// banner and hands over to the splash 0.4 s after its entrance.
class Policy : public loadAd {
  public:
    explicit Policy(engine::Engine& engine);
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // False when the layer cannot be initialised.
    [[nodiscard]] bool build(engine::PhysicsWorld* world);
    void onEntranceFinished() override;
};
