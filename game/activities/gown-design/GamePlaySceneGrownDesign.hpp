#pragma once

#include <array>
#include <memory>
#include <vector>

#include "activities/frame/ActivityFrame.hpp"
#include "activities/gown-design/GownDesignTables.hpp"
#include "engine/action/Action.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
}  // namespace engine

// The gown design activity: five tape measurements of the bride, taken strictly in order,
// then a gown put together from five categories of six pieces. Its home, next and camera
// buttons are nodes of its own layout.
class GamePlaySceneGrownDesign : public ActivityFrame {
  public:
    explicit GamePlaySceneGrownDesign(engine::Engine& engine);
    ~GamePlaySceneGrownDesign() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void buildContent() override;
    void enterContent() override;
    void entranceFinishedContent() override;
    bool touchDownContent(const engine::Touch& touch) override;
    void touchMoveContent(const engine::Touch& touch) override;
    void touchUpContent(const engine::Touch& touch) override;
    std::vector<engine::Node*> cameraHiddenNodes() const override;

  private:
    void loadStage();
    void findMeasuringNodes();
    void findDesignNodes();

    // ---- measuring (k = 1 … 5) ----
    // Measurement k is open: its hint loops and the tape can be picked up for it.
    void openMeasurement(int k);
    // True when the touch picked the tape up.
    bool pickUpTape(engine::Vec2 at);
    void carryTape(engine::Vec2 at);
    void releaseTape();
    void completeMeasurement(int k);
    // What a completed measurement shows, in its timed order.
    void writeDown(int k);
    void lastMeasurementDone();

    // ---- designing ----
    void pressCategory(engine::Vec2 at);
    void pressThumbnail(const engine::Touch& touch);
    // `at` is in the layer's space.
    void choosePiece(int category, int piece, engine::Vec2 at);
    // The flight, the landing, the reaction and its end.
    engine::ActionPtr placement(int category, int piece);
    void landPiece(int category, int piece);

    // ---- flags, all false when built ----
    // Index k − 1 holds measurement k.
    std::array<bool, gown::kMeasurementCount> measureArmed{};
    std::array<bool, gown::kMeasurementCount> tapeHeld{};

    // ---- nodes: the layout root is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> stage;
    engine::Held<engine::Timeline> stageTimeline;
    engine::Node* next = nullptr;
    engine::Node* home = nullptr;
    engine::Node* capture = nullptr;
    engine::Node* girl = nullptr;
    engine::Held<engine::Timeline> girlTimeline;
    engine::Node* curtains = nullptr;
    engine::ParticleEffect* shineStar = nullptr;
    std::array<engine::Node*, gown::kMeasurementCount> zones{};
    std::array<engine::Node*, gown::kMeasurementCount> readOuts{};
    std::array<engine::ParticleEffect*, gown::kMeasurementCount> bursts{};
    engine::Node* tape = nullptr;
    engine::Node* tapeGrab = nullptr;
    std::array<std::array<engine::Node*, gown::kPieceCount>, gown::kCategoryCount> thumbnails{};
    std::array<engine::Sprite*, gown::kCategoryCount> flyingPieces{};
    std::array<engine::Node*, gown::kCategoryCount> categoryButtons{};
    std::array<engine::Sprite*, gown::kCategoryCount> wornPieces{};
    engine::Node* slip = nullptr;
    engine::Node* grid1 = nullptr;
    engine::Node* grid = nullptr;
};
