#pragma once

#include <memory>

#include "engine/input/Input.hpp"
#include "engine/scene/Layer.hpp"

namespace engine {
class Sprite;
}

// The cross-promotion panel over the main menu. It owns the privacy-policy button and the
// back key: on the main menu the back key opens an exit panel that covers the menu (stored
// "isAdShowing" = true while it shows) with an exit button that ends the application and a
// close button. No downloads.
class PromotionPanel : public engine::Layer {
  public:
    explicit PromotionPanel(engine::Engine& engine);
    // The panel for the menu's layer, its exit panel hidden and its listeners registered.
    static std::unique_ptr<PromotionPanel> create(engine::Engine& engine);

    bool exitShowing() const;

  private:
    void buildContent();
    bool touchDown(const engine::Touch& touch);
    void backKeyPressed();
    void showExitPanel();
    void hideExitPanel();

    engine::Sprite* privacyButton = nullptr;
    engine::Node* exitPanel = nullptr;
    engine::Sprite* exitButton = nullptr;
    engine::Sprite* closeButton = nullptr;
};
