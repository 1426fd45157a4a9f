#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Held.hpp"
#include "engine/input/Input.hpp"
#include "kit/AnimatedNodes.hpp"
#include "kit/StageScript.hpp"
#include "services/loadAd.hpp"

namespace engine {
class ParticleEffect;
class PhysicsWorld;
class Scene;
class Sprite;
}  // namespace engine
class PromotionPanel;

// The title screen: the title, an animated bride with her little show, the play button into
// the hub and the store button. Building it resets the remembered choices of every activity.
class MainMenu : public loadAd {
  public:
    explicit MainMenu(engine::Engine& engine);
    ~MainMenu() override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // False when the layer cannot be initialised.
    [[nodiscard]] bool build(engine::PhysicsWorld* world);
    void onEnter() override;
    void onEntranceFinished() override;

  private:
    // The parts that run timelines, in the order of the layout table.
    enum Part { Root, PlayBtn, MoreApps, Title, MainChar };
    // Once after the entrance, then the bride's show for ever.
    static const StageRow<MainMenu> kIntroduction[];
    static const StageRow<MainMenu> kShowLoop[];

    void loadLayout();
    void addBackdrop();
    bool touchDown(const engine::Touch& touch);
    void pressMoreApps();
    void pressPlay();
    void touchTitle();

    bool titleTappable = false;
    engine::Held<engine::Node> menuLayout;
    AnimatedNodes parts;
    // "Particle_4" of the layout: the sparkle of play and of the title.
    engine::ParticleEffect* sparkle = nullptr;
    // Black strip above the design area, seen when the layer shrinks for the banner.
    engine::Sprite* backdrop = nullptr;
    engine::Held<PromotionPanel> promotionPanel;
};
