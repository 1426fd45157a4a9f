#pragma once

#include <memory>

#include "activities/frame/ActivityFrame.hpp"

// The make-up activity.
class GamePlaySceneMakeUp : public ActivityFrame {
  public:
    explicit GamePlaySceneMakeUp(engine::Engine& engine);
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void entranceFinishedContent() override;
};
