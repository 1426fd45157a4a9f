// The dress-up scene's touches: category buttons, pager arrows, thumbnails, and putting the
// chosen item on the bride.
#include <string_view>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "services/Touches.hpp"

namespace {

using namespace dressup;

constexpr std::string_view kChosen = "sounds/selection1.mp3";
// The buttons' still pose while the grid is open or an item is on its way.
constexpr int kButtonsStillFrame = 160;
constexpr double kFlightSeconds = 0.5;
constexpr double kBeforeReaction = 1.2;

}  // namespace

bool GamePlaySceneDressUp::touchDownContent(const engine::Touch& touch) {
    const engine::Vec2 at = touch.location;
    pressCategory(at);
    if (pressPager(at)) {
        return false;
    }
    pressThumbnail(at);
    // The trail starts at the finger and the touch is claimed.
    return ActivityFrame::touchDownContent(touch);
}

void GamePlaySceneDressUp::pressCategory(engine::Vec2 at) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (!itemBusy && categoryEnabled[c] && hits(*categoryButtons[c], at)) {
            buttonsTimeline->holdAt(kButtonsStillFrame);
            selectedCategory = c;
            playEffect(kSelectionSound);
            gridFun();
        }
    }
}

bool GamePlaySceneDressUp::pressPager(engine::Vec2 at) {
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

void GamePlaySceneDressUp::pressThumbnail(engine::Vec2 at) {
    for (int item = 1; item <= kItemCount; ++item) {
        for (int c = 0; c < kCategoryCount; ++c) {
            const engine::Sprite& thumbnail = *thumbnails[c][item - 1];
            // Choosing hides the grid, so at most one item is chosen per touch.
            if (thumbnail.visible() && hits(thumbnail, at)) {
                chooseItem(c, item);
            }
        }
    }
}

void GamePlaySceneDressUp::chooseItem(int category, int item) {
    const CategoryRow& row = kCatalogue[category];
    playEffect(kChosen);
    gridFunOut();
    if (!row.storedKey.empty()) {
        store.setInt(row.storedKey, item - 1);
    }
    itemBusy = true;
    engine::Sprite& preview = *previews[category];
    preview.setPicture(itemPicture(row.previewFolder, item));
    preview.setVisible(true);
    cameraButton->stopAllActions();
    cameraButton->setScale(1, 1);
    offerCamera();
    buttonsTimeline->holdAt(kButtonsStillFrame);
    flyPreview(category, item);
    startReaction(category);
}

// From wherever the preview stands: its layout place the first time, the rest slot after.
void GamePlaySceneDressUp::flyPreview(int category, int item) {
    using namespace engine::act;
    previews[category]->run(sequence(moveTo(kFlightSeconds, kCatalogue[category].flightTarget),
                                     call([this, category, item] { putOn(category, item); })));
}

// Runs beside any earlier reaction; the last return to the idle pose wins.
void GamePlaySceneDressUp::startReaction(int category) {
    using namespace engine::act;
    const CategoryRow& row = kCatalogue[category];
    girl->run(sequence(wait(kBeforeReaction),
                       call([this, &row] { girlTimeline->play(row.reaction, false); }),
                       wait(row.holdSeconds), call([this] {
                           girlTimeline->play("see", true);
                           buttonsTimeline->play("animation2", true);
                       })));
}

void GamePlaySceneDressUp::putOn(int category, int item) {
    const CategoryRow& row = kCatalogue[category];
    shineStar->reset();
    playEffect(row.voiceLine);
    playEffect(row.effect);
    for (std::size_t part = 0; part < wornNodes[category].size(); ++part) {
        if (engine::Sprite* worn = wornNodes[category][part]) {
            worn->setPicture(itemPicture(row.worn[part].folder, item));
            worn->setVisible(true);
        }
    }
    itemBusy = false;
    engine::Sprite& preview = *previews[category];
    preview.setVisible(false);
    preview.setPosition(kGridSlots[kPreviewRestSlot]);
}
