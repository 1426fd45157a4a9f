#pragma once

#include <memory>

#include "activities/frame/ActivityFrame.hpp"

// The wedding ceremony; its next button is the retry, shown once the finale begins.
class GamePlaySceneWedding : public ActivityFrame {
  public:
    explicit GamePlaySceneWedding(engine::Engine& engine);
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void entranceFinishedContent() override;
};
