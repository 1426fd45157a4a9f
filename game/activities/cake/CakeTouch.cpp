// The cake scene's touch-down: taking a flower back off the cake, the category buttons, the
// pager arrows and picking a part from the grid.
#include <string_view>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "services/Touches.hpp"

namespace {

using namespace cake;

constexpr std::string_view kPicked = "sounds/selection1.mp3";
// The buttons' still pose while the grid is open or a part is dragged.
constexpr int kButtonsStillFrame = 160;
// The dust bin with its lid lifted, waiting for the flower taken off the cake.
constexpr int kBinOpenFrame = 140;

}  // namespace

bool GamePlaySceneCake::touchDownContent(const engine::Touch& touch) {
    const engine::Vec2 at = touch.location;
    if (takeFlowerBack(at)) {
        return true;
    }
    pressCategory(at);
    if (pressPager(at)) {
        return false;
    }
    pressThumbnail(at);
    // The trail starts at the finger and the touch is claimed.
    return ActivityFrame::touchDownContent(touch);
}

bool GamePlaySceneCake::takeFlowerBack(engine::Vec2 at) {
    engine::Sprite& copy = *copies[Flower];
    if (!flowerRemovable || !hits(copy, at)) {
        return false;
    }
    playEffect(kSelectionSound);
    layers[Flower]->setVisible(false);
    copy.setVisible(true);
    stageTimeline->holdAt(kBinOpenFrame);
    flowerRepicked = true;
    return true;
}

void GamePlaySceneCake::pressCategory(engine::Vec2 at) {
    if (categoriesBlocked) {
        return;
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        if (categoryEnabled[c] && hits(*categoryButtons[c], at)) {
            buttonsTimeline->holdAt(kButtonsStillFrame);
            stageTimeline->play("handMove1", false);
            selectedCategory = c;
            flowerRemovable = false;
            playEffect(kSelectionSound);
            gridFun();
        }
    }
}

bool GamePlaySceneCake::pressPager(engine::Vec2 at) {
    if (hits(*up, at) && up->visible()) {
        gridPage = (gridPage + 1) % kPageCount;
    } else if (hits(*down, at) && down->visible()) {
        gridPage = gridPage == 0 ? kPageCount - 1 : gridPage - 1;
    } else {
        return false;
    }
    playEffect(kSelectionSound);
    gridFun();
    return true;
}

void GamePlaySceneCake::pressThumbnail(engine::Vec2 at) {
    for (int page = 0; page < kPageCount; ++page) {
        for (int slot = 0; slot < kItemsPerPage; ++slot) {
            const int item = page * kItemsPerPage + slot + 1;
            for (Category kind : kPickOrder) {
                const engine::Sprite& thumbnail = thumbnailOf(kind, item);
                if (kind == Flower && !flowersAllowed) {
                    continue;
                }
                if (thumbnail.visible() && hits(thumbnail, at)) {
                    pick(kind, page, slot, at);
                }
            }
        }
    }
}

void GamePlaySceneCake::pick(Category kind, int page, int slot, engine::Vec2 at) {
    const CategoryRow& row = kCategories[kind];
    picked = {.item = page * kItemsPerPage + slot + 1, .page = page, .slot = slot};
    playEffect(kPicked);
    buttonsTimeline->holdAt(kButtonsStillFrame);
    if (kind == Flower) {
        flowerRemovable = false;
    }
    thumbnailOf(kind, picked.item).setVisible(false);
    engine::Sprite& copy = *copies[kind];
    if (kind == Knife) {
        copy.setPicture(itemPicture(row.thumbnailFolder, picked.item));
        layers[Knife]->setPicture(itemPicture(row.fullFolder, picked.item));
        layers[Knife]->setOpacity(0);
    } else {
        copy.setPicture(itemPicture(row.fullFolder, picked.item));
    }
    copy.setPosition(stage->toLocal(at));
    copy.setVisible(true);
    cameraButton->stopAllActions();
    cameraButton->setScale(1.0);
    dragging[kind] = true;
    copy.setLocalZ(1);
    if (kind == Knife) {
        stageTimeline->play("handMove2", false);
    }
}
