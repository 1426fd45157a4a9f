// The gown design's build and entry: the stage layout, its nodes and timelines, and the
// curtains opening on measurement 1.
#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"

#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "routes/Routes.hpp"
#include "services/Touches.hpp"

namespace {

using namespace gown;

// Prepares the gown design in two steps. buildContent loads the layout and gathers pointers to the
// tape, the measuring zones, the thumbnails and the bride's clothes, which are nodes inside the
// tree held by stage. enterContent then hands that tree to the layer, starts the timelines kept
// back for it and leaves the bride in her slip. Once the entrance is over, a stage script starts
// the curtains and calls openMeasurement for measurement 1.
constexpr std::string_view kStageLayout = "gownDesign.csb";
constexpr std::string_view kGirlTimeline = "girl1ForMeasurement.csb";
constexpr std::string_view kCurtainsTimeline = "curtains.csb";
constexpr int kHintHandDepth = 7;

// The home, next and camera buttons come from the layout itself; loadStage passes them to
// useLayoutColumn.
const FrameDesc kFrame{.scene = SceneId::GamePlaySceneGrownDesign, .columnInLayout = true};

}  // namespace

using G = GamePlaySceneGrownDesign;

// How a measurement moves on; see Measuring. A touch-down on the tape while it is carried
// takes it anew.
const PhaseMove<G::Measuring> G::kMeasuringMoves[] = {
    {G::Measuring::Closed, G::Measuring::Open},
    {G::Measuring::Open, G::Measuring::Carried},
    {G::Measuring::Carried, G::Measuring::Carried},
    {G::Measuring::Carried, G::Measuring::Returning},
    {G::Measuring::Returning, G::Measuring::Open},
    {G::Measuring::Carried, G::Measuring::Shown},
    {G::Measuring::Shown, G::Measuring::Open},
    {G::Measuring::Shown, G::Measuring::Done},
};

// A second after the entrance: the curtains and the bride come alive, measurement 1 opens.
const StageRow<G> G::kCurtainsOpen[] = {
    {.name = "curtainsOpen",
     .wait = 1.0,
     .node = "curtains",
     .animation = "curtainsAni",
     .loop = true},
    {.node = "girl", .animation = "see", .loop = true, .step = [](G& s) { s.openMeasurement(); }},
};

// measuring begins Closed, and the table's only way out of Closed leads to Open.
GamePlaySceneGrownDesign::GamePlaySceneGrownDesign(engine::Engine& engine)
    : ActivityFrame(engine, kFrame), measuring(engine, Measuring::Closed, kMeasuringMoves) {}

GamePlaySceneGrownDesign::~GamePlaySceneGrownDesign() = default;

std::unique_ptr<engine::Scene> GamePlaySceneGrownDesign::createScene(engine::Engine& engine) {
    return createSceneOf<GamePlaySceneGrownDesign>(
        engine, std::string(sceneClassName(SceneId::GamePlaySceneGrownDesign)), false);
}

// loadStage goes first because the other two search below stage and girl, which it sets.
void GamePlaySceneGrownDesign::buildContent() {
    loadStage();
    findMeasuringNodes();
    findDesignNodes();
}

void GamePlaySceneGrownDesign::loadStage() {
    engine::Layouts& layouts = engine().layouts();
    stage = engine::Held<engine::Node>(layouts.instance(kStageLayout));
    // Held here until enterContent gives it to the stage node.
    stageTimeline = engine::Held<engine::Timeline>(layouts.timeline(kStageLayout));
    shineStar = stage->child<engine::ParticleEffect>("shineStar");
    shineStar->stop();
    capture = stage->child("capture");
    useLayoutColumn(*stage->child("home"), *stage->child("next"), *capture);
    girl = stage->child("girl");
    girlTimeline = engine::Held<engine::Timeline>(layouts.timeline(kGirlTimeline));
}

void GamePlaySceneGrownDesign::findMeasuringNodes() {
    engine::Node* pad = stage->child("pad");
    // k counts from 1 like the layout's numbered names, while the arrays count from 0: the fifth
    // measurement's zone, read-out and burst sit at index 4.
    for (int k = 1; k <= kMeasurementCount; ++k) {
        zones[k - 1] = stage->child(numbered("dummy", k));
        markTouchTargets({zones[k - 1]});
        readOuts[k - 1] = pad->child(numbered("digit", k));
        bursts[k - 1] = stage->child<engine::ParticleEffect>(numbered("exp", k));
        bursts[k - 1]->stop();
        readOuts[k - 1]->setVisible(false);
    }
    tape = stage->child("scale");
    tapeGrab = stage->child("scaleDummy");
    markTouchTargets({tapeGrab});
}

void GamePlaySceneGrownDesign::findDesignNodes() {
    for (int c = 0; c < kCategoryCount; ++c) {
        const DesignCategory& row = kCategories[c];
        // Pieces are numbered from 1 in the layout and stored from 0, so piece 6 is
        // thumbnails[c][5].
        for (int i = 1; i <= kPieceCount; ++i) {
            thumbnails[c][i - 1] = stage->child(numbered(row.thumbnail, i));
            thumbnails[c][i - 1]->setVisible(false);
            markTouchTargets({thumbnails[c][i - 1]});
        }
        flyingPieces[c] = stage->child<engine::Sprite>(row.flyingPiece);
        categoryButtons[c] = stage->child(row.button);
        markTouchTargets({categoryButtons[c]});
        // The worn piece hangs below the bride's bones, so the lookup starts at girl and goes
        // through centreBone_0 and the row's own bone.
        wornPieces[c] = girl->path<engine::Sprite>({"centreBone_0", row.wornBone, row.wornPiece});
    }
    slip = girl->path({"centreBone_0", "upperDressBone", "upperDress_0"});
    // The curtains get their timeline already at build, ahead of kCurtainsOpen playing curtainsAni
    // on this node; those of the stage and the bride wait for enterContent.
    stage->child("curtains")->runTimeline(engine().layouts().timeline(kCurtainsTimeline));
    grid1 = stage->child("grid1");
    grid = stage->child("grid");
}

void GamePlaySceneGrownDesign::enterContent() {
    // take() hands the root over to the layer, yet stage is used right after it and again in
    // entranceFinishedContent, so it must go on pointing at the same node.
    addChild(stage.take(), 0);
    stage->runTimeline(stageTimeline.take());
    girl->runTimeline(girlTimeline.take());
    for (engine::Sprite* worn : wornPieces) {
        worn->setVisible(false);
    }
    slip->setVisible(true);
    for (engine::Sprite* piece : flyingPieces) {
        piece->setVisible(false);
    }
    // This scene never shows the hint hand: its hints are the stage's own animations.
    addChild(hintHand.take(), kHintHandDepth);
    shakeNodeEase(*hintHand, 0, -5, 0.5);
    hintHand->setVisible(false);
}

void GamePlaySceneGrownDesign::entranceFinishedContent() {
    stopAllEffect();
    run(stageScript<G>(*this, *stage, kCurtainsOpen));
}

std::vector<engine::Node*> GamePlaySceneGrownDesign::cameraHiddenNodes() const {
    const auto& b = categoryButtons;
    // The indexes are written out, so the list covers exactly five category buttons; a further
    // category would have to be added here by hand.
    return {b[0], b[2], b[1], grid1, grid, b[3], b[4]};
}
