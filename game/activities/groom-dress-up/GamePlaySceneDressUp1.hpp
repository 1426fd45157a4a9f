#pragma once

#include <memory>

#include "activities/frame/ActivityFrame.hpp"

// The groom dress-up activity; its next button waits for the rewarded video.
class GamePlaySceneDressUp1 : public ActivityFrame {
  public:
    explicit GamePlaySceneDressUp1(engine::Engine& engine);
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void entranceFinishedContent() override;
};
