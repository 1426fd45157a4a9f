#pragma once

#include <memory>

#include "activities/frame/ActivityFrame.hpp"

// The cake decorating activity; its button column stands on the left.
class GamePlaySceneCake : public ActivityFrame {
  public:
    explicit GamePlaySceneCake(engine::Engine& engine);
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void entranceFinishedContent() override;
};
