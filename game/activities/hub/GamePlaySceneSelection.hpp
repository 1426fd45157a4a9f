#pragma once

#include <memory>
#include <vector>

#include "engine/core/Held.hpp"
#include "engine/input/Input.hpp"
#include "kit/AnimatedNodes.hpp"
#include "kit/TouchTrail.hpp"
#include "routes/Routes.hpp"
#include "services/SceneMaking.hpp"
#include "services/loadAd.hpp"

namespace engine {
class ParticleEffect;
class PhysicsWorld;
class Sprite;
}  // namespace engine

// The hub: the wedding grounds with one tile per activity. The wedding tile is locked until
// the rewarded video was watched; touching it locked asks the host for the video.
class GamePlaySceneSelection : public loadAd {
  public:
    explicit GamePlaySceneSelection(engine::Engine& engine);
    ~GamePlaySceneSelection() override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // False when the layer cannot be initialised.
    [[nodiscard]] bool build(engine::PhysicsWorld* world);
    void onEnter() override;
    void onEntranceFinished() override;

    // Reads "video10Viewed" into weddingUnlocked; hides the lock once it is true.
    void collectData(double dt);

  private:
    // A tile and where it leads (a route of the scene-flow table).
    struct Tile {
        engine::Node* node = nullptr;
        const SceneLead* lead = nullptr;
    };

    void registerListeners();
    void loadLayout();
    void createHint();
    bool touchDown(const engine::Touch& touch);
    void leaveHome();
    void enterTile(const Tile& tile);

    engine::Held<engine::Node> hubLayout;
    AnimatedNodes parts;
    engine::Node* lock = nullptr;
    // One tile for each of the hub's routes but home.
    std::vector<Tile> tiles;
    engine::Held<engine::Sprite> homeButton;
    engine::Sprite* hintHand = nullptr;
    TouchTrail trailEffect;
    bool weddingUnlocked = false;
};
