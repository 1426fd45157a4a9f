#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "activities/wedding/WeddingTables.hpp"
#include "engine/core/Held.hpp"
#include "kit/ActivityFrame.hpp"
#include "kit/AnimatedNodes.hpp"
#include "kit/GridStage.hpp"
#include "kit/ItemGrid.hpp"
#include "kit/Phases.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
class Timeline;
}  // namespace engine

// The wedding: the couple and the cake as the player made them, a stage to decorate from the
// grid, then the ceremony stage by stage (carriage, bride and vows, two rings, kiss, cutting
// and eating the cake) to the endless dance, when the retry button appears.
class GamePlaySceneWedding : public ActivityFrame {
  public:
    explicit GamePlaySceneWedding(engine::Engine& engine);
    ~GamePlaySceneWedding() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // Shows the grid panel, its arrows and the current page of the current category.
    void gridFun() override;
    // Hides the grid panel, its arrows and every thumbnail.
    void gridFunOut() override;
    // Starts the dancing couple's choreography, repeated until the scene's actions stop.
    void dance();

  protected:
    void buildContent() override;
    void enterContent() override;
    void entranceFinishedContent() override;
    bool touchDownContent(const engine::Touch& touch) override;
    void touchMoveContent(const engine::Touch& touch) override;
    void touchUpContent(const engine::Touch& touch) override;
    std::vector<engine::Node*> cameraHiddenNodes() const override;
    void leavingThroughHome() override;
    void leavingThroughNext() override;
    void previewClosed() override;
    void photoSaved() override;

  private:
    // Where the wedding stands, from the decoration (once the entrance has opened the
    // categories) to the dance. An "Armed" stage waits for the player's tap or drag; the
    // others run their rows, whose last one arms the next stage.
    enum class Stage {
        // A category's grid may be open; nothing placed since it opened: no tick.
        Choosing,
        // An item grows on the stage: the categories wait, the tick may close the decoration.
        Placing,
        // The item is in place: a category or the tick may be taken.
        Placed,
        // The tick closed the decoration; the carriage is on its way.
        Confirmed,
        CarriageArmed,
        Carriage,
        BrideArmed,
        BrideAndVows,
        FirstRingArmed,
        FirstRingHeld,
        FirstRing,
        SecondRingArmed,
        SecondRingHeld,
        SecondRingAndKiss,
        FirstCutArmed,
        FirstCut,
        SecondCutArmed,
        EatingAndDance,
    };
    static constexpr PhaseMove<Stage> kStageMoves[] = {
        {Stage::Choosing, Stage::Placing},
        {Stage::Placing, Stage::Placed},
        {Stage::Placed, Stage::Choosing},
        {Stage::Placing, Stage::Confirmed},
        {Stage::Placed, Stage::Confirmed},
        {Stage::Confirmed, Stage::CarriageArmed},
        {Stage::CarriageArmed, Stage::Carriage},
        {Stage::Carriage, Stage::BrideArmed},
        {Stage::BrideArmed, Stage::BrideAndVows},
        {Stage::BrideAndVows, Stage::FirstRingArmed},
        {Stage::FirstRingArmed, Stage::FirstRingHeld},
        {Stage::FirstRingHeld, Stage::FirstRingArmed},
        {Stage::FirstRingHeld, Stage::FirstRing},
        {Stage::FirstRing, Stage::SecondRingArmed},
        {Stage::SecondRingArmed, Stage::SecondRingHeld},
        {Stage::SecondRingHeld, Stage::SecondRingArmed},
        {Stage::SecondRingHeld, Stage::SecondRingAndKiss},
        {Stage::SecondRingAndKiss, Stage::FirstCutArmed},
        {Stage::FirstCutArmed, Stage::FirstCut},
        {Stage::FirstCut, Stage::SecondCutArmed},
        {Stage::SecondCutArmed, Stage::EatingAndDance},
    };

    // One ring of the ceremony: the ring the player drags, its close-up, its finger.
    struct Ring {
        engine::Sprite* ring = nullptr;
        engine::Node* closeUp = nullptr;
        engine::Node* finger = nullptr;
        engine::Vec2 home;
        int heldFrame = 0;
        std::string_view arrowLoop;
        std::string_view wearAnimation;
        // The rows that follow the ring going on.
        void (GamePlaySceneWedding::*wear)() = nullptr;
        // Waiting to be taken, carried by the finger, on the finger.
        Stage armed = Stage::FirstRingArmed;
        Stage held = Stage::FirstRingHeld;
        Stage worn = Stage::FirstRing;
    };

    // ---- build ----
    void loadStage();
    void findNodes();
    void buildGridStage();
    // Whether every dress-up part must be there (a missing one is a packaging fault) or
    // only those found are dressed.
    enum class Parts { Every, Found };
    void dressCouple(engine::Node& who, Parts parts);
    void dressDancers(engine::Node& figure);
    void dressCake();
    // Gives `sprite` item `item` of `folder` when the package has it; otherwise the layout's
    // picture stays.
    void showIfPackaged(engine::Sprite& sprite, std::string_view folder, int item);

    // ---- entry ----
    void openCategories();

    // ---- decoration ----
    void categoryOpened();
    void applyItem(int category, int item);
    void closeItem(int category);
    void pressTick(engine::Vec2 at);

    // ---- ceremony ----
    void pressCarriage(engine::Vec2 at);
    void pressBride(engine::Vec2 at);
    bool takeRing(Ring& ring, engine::Vec2 at);
    void dragRing(Ring& ring, engine::Vec2 at);
    void releaseRing(Ring& ring);
    void wearFirstRing();
    void wearSecondRing();
    void pressKnife(engine::Vec2 at);
    // Steps of the stage rows.
    void restartBurst();
    void stopEffects();
    // Moves to `armed` and shows the hint hand at `at`.
    void arm(Stage armed, engine::Vec2 at);
    void showGroomPiece();
    void showBridePiece();
    void restartEndScene();
    void eatAndDance();
    void finale();

    // The names the scene's vocabulary gives its stages.
    bool categoriesBlocked() const { return !stage.isAny({Stage::Choosing, Stage::Placed}); }
    bool tickAllowed() const { return stage.isAny({Stage::Placing, Stage::Placed}); }

    // ---- state (the grid stage keeps categoryEnabled and speechIndex) ----
    Phases<Stage> stage{engine(), Stage::Choosing, kStageMoves};
    std::optional<ItemGrid> grid;
    GridStage gridStage{*this, {}};
    std::array<Ring, 2> rings;

    // ---- nodes: the root is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> root;
    AnimatedNodes animated;
    std::array<engine::Sprite*, wedding::kStageItemCount> stageNodes{};
    std::array<engine::ParticleEffect*, wedding::kStageItemCount> stageParticles{};
    engine::ParticleEffect* endScene = nullptr;
    engine::Node* buttons = nullptr;
    engine::Node* tickBtn = nullptr;
    engine::Node* dummy1 = nullptr;
    engine::Node* dummy2 = nullptr;
    engine::Node* knife = nullptr;
    engine::Node* firstCarriage = nullptr;
    engine::Node* carriageGirl = nullptr;
    engine::Node* couple = nullptr;
    engine::Node* groomPiece = nullptr;
    engine::Node* bridePiece = nullptr;
};
