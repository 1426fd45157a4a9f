#pragma once

#include <memory>

#include "kit/Wardrobe.hpp"

// The bride dress-up activity: six category buttons open a grid of thumbnails; a chosen item
// flies onto the bride, she wears it and reacts, and the choice is stored for the wedding.
class GamePlaySceneDressUp : public Wardrobe {
  public:
    explicit GamePlaySceneDressUp(engine::Engine& engine);
    ~GamePlaySceneDressUp() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);
};
