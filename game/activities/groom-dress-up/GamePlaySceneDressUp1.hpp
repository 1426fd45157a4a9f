#pragma once

#include <memory>

#include "kit/Wardrobe.hpp"

// The groom dress-up activity: six category buttons open a grid of thumbnails; a chosen item
// flies onto the groom, he wears it and reacts, and the choice is stored for the wedding. Its
// next button waits for the rewarded video.
class GamePlaySceneDressUp1 : public Wardrobe {
  public:
    explicit GamePlaySceneDressUp1(engine::Engine& engine);
    ~GamePlaySceneDressUp1() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);
};
