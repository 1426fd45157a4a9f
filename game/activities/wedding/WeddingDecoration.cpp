// Decorating the stage: the category buttons open the grid, a thumbnail puts its item on
// the stage, a gate shows the tick, and the tick starts the ceremony.
#include <string_view>

#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/action/Actions.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "kit/StageScript.hpp"
#include "services/Touches.hpp"

namespace {

using namespace wedding;
using Row = StageRow<GamePlaySceneWedding>;
using W = GamePlaySceneWedding;

constexpr std::string_view kPlaced = "sounds/selection1.mp3";

}  // namespace

// The checks run in this order on every claimed touch; a ring taken or a page turned ends
// them early.
bool GamePlaySceneWedding::touchDownContent(const engine::Touch& touch) {
    const engine::Vec2 at = touch.location;
    const GridTouch press = gridStage.touchDown(at);
    if (press.pageTurned) {
        return false;
    }
    if (press.picked) {
        applyItem(press.picked->category, press.picked->item);
    }
    // The trail jumps to the finger and restarts.
    ActivityFrame::touchDownContent(touch);
    pressTick(at);
    pressCarriage(at);
    pressBride(at);
    for (Ring& ring : rings) {
        if (takeRing(ring, at)) {
            return true;
        }
    }
    pressKnife(at);
    return true;
}

// A category opened takes the tick away until an item is placed again.
void GamePlaySceneWedding::categoryOpened() {
    if (stage.is(Stage::Placed)) {
        stage.moveTo(Stage::Choosing);
    }
    tickBtn->stopAllActions();
}

// The item goes on at once; the category buttons wait until it has grown and spoken.
void GamePlaySceneWedding::applyItem(int category, int item) {
    using namespace engine::act;
    const StageItem& row = kStageItems[category];
    gridFunOut();
    playEffect(kPlaced);
    stage.moveTo(Stage::Placing);
    cameraButton->stopAllActions();
    cameraButton->setScale(1.0);
    offerCamera();
    if (row.showsTick) {
        tickBtn->stopAllActions();
        tickBtn->setScale(1.0, 1.0);
        tickBtn->setVisible(true);
        scaleUpDown(*tickBtn, 0.3, 1.1, 1.0);
    }
    engine::Sprite& node = *stageNodes[category];
    if (row.startScale) {
        node.setScale(row.startScale->x, row.startScale->y);
    }
    node.setPicture(itemPicture(row.fullFolder, item));
    node.setVisible(true);
    stageParticles[category]->reset();
    buttons->timeline()->holdAt(kButtonsAtRest);
    auto close = call([this, category] { closeItem(category); });
    node.run(row.grow ? sequence(scaleTo(row.grow->seconds, row.grow->scale.x, row.grow->scale.y),
                                 std::move(close))
                      : sequence(std::move(close)));
}

// An item placed just before the tick still speaks, but the buttons stay away: the tick has
// closed the decoration for good.
void GamePlaySceneWedding::closeItem(int category) {
    for (std::string_view sound : kStageItems[category].closingSounds) {
        playEffect(sound);
    }
    if (!stage.is(Stage::Placing)) {
        return;
    }
    stage.moveTo(Stage::Placed);
    buttons->timeline()->play("animation2", true);
}

void GamePlaySceneWedding::pressTick(engine::Vec2 at) {
    static constexpr Row kConfirm[] = {
        {.name = "confirm", .step = [](W& w) { w.restartBurst(); }},
        {.wait = 1.8, .node = "", .animation = "incoming"},
        {.name = "carriage armed",
         .wait = 0.8,
         .step = [](W& w) { w.arm(Stage::CarriageArmed, kHandAtCarriage); }},
    };
    if (!hits(*tickBtn, at) || !tickBtn->visible() || !tickAllowed()) {
        return;
    }
    playEffect(kSelectionSound);
    stage.moveTo(Stage::Confirmed);
    tickBtn->setVisible(false);
    cameraButton->stopAllActions();
    cameraEnabled = false;
    buttons->timeline()->holdAt(kButtonsAway);
    run(stageScript<GamePlaySceneWedding>(*this, *root, kConfirm));
}
