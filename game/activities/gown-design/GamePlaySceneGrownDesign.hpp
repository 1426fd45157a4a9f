#pragma once

#include <memory>

#include "activities/frame/ActivityFrame.hpp"

// The gown design activity: measuring the bride, then designing her gown.
class GamePlaySceneGrownDesign : public ActivityFrame {
  public:
    explicit GamePlaySceneGrownDesign(engine::Engine& engine);
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void entranceFinishedContent() override;
};
