// The cake scene's touch-down: taking a flower back off the cake, the category buttons, the
// pager arrows and picking a part from the grid.
#include <optional>
#include <string_view>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "kit/Boxes.hpp"
#include "services/Touches.hpp"

namespace {

using namespace cake;

constexpr std::string_view kPicked = "sounds/selection1.mp3";
// The buttons' still pose while the grid is open or a part is dragged.
constexpr int kButtonsStillFrame = 160;
// The dust bin with its lid lifted, waiting for the flower taken off the cake.
constexpr int kBinOpenFrame = 140;

}  // namespace

// A flower on its way back to the cake is taken before the camera it may be passing over.
bool GamePlaySceneCake::touchDownBeforeCamera(const engine::Touch& touch) {
    return takeFlowerBack(touch.location);
}

bool GamePlaySceneCake::touchDownContent(const engine::Touch& touch) {
    const GridTouch press = gridStage.touchDown(touch.location);
    if (press.pageTurned) {
        return false;
    }
    const std::optional<GridPick>& hit = press.picked;
    if (hit && (hit->category != Flower || flowersAllowed())) {
        pick(hit->category, hit->item, touch.location);
    }
    // The trail starts at the finger and the touch is claimed.
    return ActivityFrame::touchDownContent(touch);
}

bool GamePlaySceneCake::takeFlowerBack(engine::Vec2 at) {
    engine::Sprite& copy = *copies[Flower];
    if (!flowerPhase.is(FlowerPhase::Removable) || !hits(copy, at)) {
        return false;
    }
    glides[Flower].land();
    playEffect(kSelectionSound);
    layers[Flower]->setVisible(false);
    copy.setVisible(true);
    stageTimeline().holdAt(kBinOpenFrame);
    flowerPhase.moveTo(FlowerPhase::Repicked);
    return true;
}

// The hand shows the way onto the cake, and the flower stays where it is.
void GamePlaySceneCake::categoryOpened() {
    stageTimeline().play("handMove1", false);
    fixFlower();
}

void GamePlaySceneCake::fixFlower() {
    if (flowerPhase.is(FlowerPhase::Removable)) {
        flowerPhase.moveTo(FlowerPhase::Fixed);
    }
}

void GamePlaySceneCake::pick(int kind, int item, engine::Vec2 at) {
    const CategoryRow& row = kCategories[kind];
    glides[kind].land();
    pickedItem = item;
    playEffect(kPicked);
    buttonsTimeline().holdAt(kButtonsStillFrame);
    if (kind == Flower) {
        fixFlower();
    }
    grid->thumbnail(kind, item).setVisible(false);
    engine::Sprite& copy = *copies[kind];
    if (kind == Knife) {
        copy.setPicture(itemPicture(row.thumbnailFolder, item));
        layers[Knife]->setPicture(itemPicture(row.fullFolder, item));
        layers[Knife]->setOpacity(0);
        knife.restart(0);
        knife.pickUp();
        follow(copy, at);
        copy.setVisible(true);
    } else {
        copy.setPicture(itemPicture(row.fullFolder, item));
        drag.pickUp(copy, at);
    }
    cameraButton->stopAllActions();
    cameraButton->setScale(1.0);
    copy.setLocalZ(1);
    if (kind == Knife) {
        stageTimeline().play("handMove2", false);
    }
}
