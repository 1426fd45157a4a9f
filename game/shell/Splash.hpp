#pragma once

#include <memory>

#include "services/loadAd.hpp"

namespace engine {
class LoadingBar;
class PhysicsWorld;
class Scene;
}  // namespace engine

// The loading screen: resets the cross-promotion state of the run, fills its bar in steps of
// 1.5 % every 0.1 s and, once the bar is full, changes to the main menu.
class Splash : public loadAd {
  public:
    explicit Splash(engine::Engine& engine);
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // False when the layer cannot be initialised.
    [[nodiscard]] bool build(engine::PhysicsWorld* world);

  private:
    void showLoadingScreen();
    void loadingStep();
    void changeToMainMenu();

    // The bar "LoadingBar_0" of the loading layout.
    engine::LoadingBar* loadingBar = nullptr;
};
