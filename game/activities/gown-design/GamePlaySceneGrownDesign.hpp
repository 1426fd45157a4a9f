#pragma once

#include <array>
#include <memory>
#include <vector>

#include "activities/gown-design/GownDesignTables.hpp"
#include "engine/action/Action.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"
#include "kit/ActivityFrame.hpp"
#include "kit/Phases.hpp"
#include "kit/StageScript.hpp"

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
    // Where the measurement in hand stands: closed until the curtains open, open (its hint
    // loops), carried (the tape is held for it), returning (let go short of its zone, for
    // 0.4 s), shown (its reading's show runs) and, after the fifth, done for good.
    enum class Measuring { Closed, Open, Carried, Returning, Shown, Done };
    static const PhaseMove<Measuring> kMeasuringMoves[];
    static const StageRow<GamePlaySceneGrownDesign> kCurtainsOpen[];
    static const StageRow<GamePlaySceneGrownDesign> kReading[];
    static const StageRow<GamePlaySceneGrownDesign> kMeasuringDone[];

    // Measurement k is open: the tape can be picked up for it (also while it is carried).
    bool measureArmed(int k) const;
    // The tape is being carried for measurement k.
    bool tapeHeld(int k) const;
    // The stage loops the hint of the measurement in hand and the tape can be picked up.
    void openMeasurement();
    // True when the touch picked the tape up.
    bool pickUpTape(engine::Vec2 at);
    void carryTape(engine::Vec2 at);
    void releaseTape();
    void completeMeasurement();
    // Steps of the reading's show.
    void playMeasure();
    void showReading();
    void afterReading();
    void burstForTheLast();
    void showTape();
    void wearBaseGown();

    // ---- designing ----
    void pressCategory(engine::Vec2 at);
    void pressThumbnail(const engine::Touch& touch);
    // `at` is in the layer's space.
    void choosePiece(int category, int piece, engine::Vec2 at);
    // The flight, the landing, the reaction and its end.
    engine::ActionPtr placement(int category, int piece);
    void landPiece(int category, int piece);

    // ---- measuring state: measureArmed and tapeHeld read it ----
    Phases<Measuring> measuring;
    // The measurement in hand, 1 … 5.
    int measurement = 1;

    // ---- nodes: the layout root is added to the layer at entry; the rest live in it ----
    engine::Held<engine::Node> stage;
    engine::Held<engine::Timeline> stageTimeline;
    // The camera button (the frame has the layout's home and next too).
    engine::Node* capture = nullptr;
    engine::Node* girl = nullptr;
    engine::Held<engine::Timeline> girlTimeline;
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
