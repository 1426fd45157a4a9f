// The wedding on stage: its entry, the entrance show, the star and voice loops, the grid,
// and where the wedding's buttons differ from the frame's.
#include <string_view>

#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/StageScript.hpp"
#include "services/SettingKeys.hpp"

namespace {

using namespace wedding;
using Row = StageRow<GamePlaySceneWedding>;
using W = GamePlaySceneWedding;

// This is above depth 5, where the frame puts the photo overlay, the preview and the burst, so the
// hand is drawn over them although it is added before the overlay and the burst.
constexpr int kHandDepth = 7;
constexpr double kPhotoSavedToCamera = 1.5;

}  // namespace

void GamePlaySceneWedding::enterContent() {
    gridStage.enter();
    for (const Ring& ring : rings) {
        ring.ring->setVisible(false);
    }
    hintHand->setPosition(kHandStart);
    // The frame creates the hand but leaves adding it to the scene. hintHand still reaches the
    // sprite after take() has passed it to the layer, so the lines below can go on using it.
    addChild(hintHand.take(), kHandDepth);
    shakeNodeEase(*hintHand, 0, -5, 0.5);
    hintHand->setVisible(false);
}

void GamePlaySceneWedding::entranceFinishedContent() {
    // Each wait counts from the row before: the zoom starts at 0 s, the swing, the clouds and the
    // buttons' first animation at 2.0 s, and the categories open at 2.0 + 1.5 = 3.5 s. The table
    // is static, so its rows outlive this call while the script is still playing.
    static constexpr Row kEntrance[] = {
        {.name = "entrance", .node = "", .animation = "zoomIn"},
        {.wait = 2.0, .node = "bg/swing", .animation = "swingAni", .loop = true},
        {.node = "bg/clouds", .animation = "cludsMove", .loop = true},
        {.node = "btns", .animation = "animation1"},
        {.name = "decoration",
         .wait = 1.5,
         .node = "btns",
         .animation = "animation2",
         .loop = true,
         .step = [](W& w) { w.openCategories(); }},
    };
    // Effects still sounding from the transition are cut before the script starts, so that they do
    // not run into the show.
    stopAllEffect();
    run(stageScript<GamePlaySceneWedding>(*this, *root, kEntrance));
}

void GamePlaySceneWedding::openCategories() {
    gridStage.openCategories();
}

void GamePlaySceneWedding::gridFun() {
    grid->show();
}

void GamePlaySceneWedding::gridFunOut() {
    grid->hide();
}

std::vector<engine::Node*> GamePlaySceneWedding::cameraHiddenNodes() const {
    return {buttons};
}

// The ceremony must not be touched while the scene fades out.
void GamePlaySceneWedding::leavingThroughHome() {
    // touchDown() tests this switch before anything else, so later touches are refused there, home
    // and next included.
    disableSceneTouch();
}

void GamePlaySceneWedding::leavingThroughNext() {
    // This runs as the last word that pressNext() hands to leaveScene(). Leaving through home does
    // not set the flag.
    store.setBool(keys::enableCakeMaking, true);
}

void GamePlaySceneWedding::previewClosed() {
    offerCamera();
}

void GamePlaySceneWedding::photoSaved() {
    using namespace engine::act;
    run(sequence(wait(kPhotoSavedToCamera), call([this] { offerCamera(); })));
}
