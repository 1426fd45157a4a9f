// The wardrobe's touches: category buttons, pager arrows, thumbnails, and putting the chosen
// item on the figure.
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/Wardrobe.hpp"
#include "services/Touches.hpp"

bool Wardrobe::touchDownContent(const engine::Touch& touch) {
    const engine::Vec2 at = touch.location;
    pressCategory(at);
    if (grid->turnPage(at)) {
        playEffect(kSelectionSound);
        gridFun();
        return false;
    }
    if (const std::optional<GridPick> picked = grid->pick(at)) {
        chooseItem(picked->category, picked->item);
    }
    // The trail starts at the finger and the touch is claimed.
    return ActivityFrame::touchDownContent(touch);
}

void Wardrobe::pressCategory(engine::Vec2 at) {
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        if (!itemBusy && categoryEnabled[c] && hits(*categories_[c].button, at)) {
            buttonsTimeline().holdAt(desc_.buttonsStillFrame);
            grid->selectedCategory = static_cast<int>(c);
            playEffect(kSelectionSound);
            gridFun();
        }
    }
}

void Wardrobe::chooseItem(int category, int item) {
    const WardrobeRow& row = catalogue_[category];
    if (!row.atChoice.empty()) {
        figureTimeline().play(row.atChoice, true);
    }
    playEffect(desc_.chosenSound);
    gridFunOut();
    if (!row.storedKey.empty()) {
        store.setInt(row.storedKey, item - 1);
    }
    itemBusy = true;
    engine::Sprite& preview = *categories_[category].preview;
    preview.setPicture(itemPicture(row.previewFolder, item));
    preview.setVisible(true);
    if (desc_.cameraAtChoice) {
        cameraButton->stopAllActions();
        cameraButton->setScale(1, 1);
        offerCamera();
    }
    buttonsTimeline().holdAt(desc_.buttonsStillFrame);
    flyPreview(category, item);
    startReaction(category);
}

// From wherever the piece stands: its layout place the first time, the rest slot after.
void Wardrobe::flyPreview(int category, int item) {
    using namespace engine::act;
    engine::ActionPtr move = moveTo(desc_.flightSeconds, catalogue_[category].flightTarget);
    if (desc_.flightEase) {
        move = desc_.flightEase(std::move(move));
    }
    categories_[category].preview->run(
        sequence(std::move(move), call([this, category, item] { putOn(category, item); })));
}

// Runs beside any earlier reaction; the last return to the idle pose wins.
void Wardrobe::startReaction(int category) {
    using namespace engine::act;
    const WardrobeRow& row = catalogue_[category];
    figure().run(sequence(wait(desc_.beforeReaction),
                          call([this, &row] { figureTimeline().play(row.reaction, false); }),
                          wait(row.holdSeconds), call([this] {
                              figureTimeline().play(desc_.idle, true);
                              buttonsTimeline().play(desc_.buttonsLoop, true);
                          })));
}

void Wardrobe::putOn(int category, int item) {
    const WardrobeRow& row = catalogue_[category];
    sparkle->reset();
    for (std::string_view sound : row.sounds) {
        if (!sound.empty()) {
            playEffect(sound);
        }
    }
    for (std::size_t part = 0; part < row.worn.size(); ++part) {
        if (engine::Sprite* worn = categories_[category].worn[part]) {
            worn->setPicture(itemPicture(row.worn[part].folder, item));
            if (row.worn[part].shown) {
                worn->setVisible(true);
            }
        }
    }
    itemBusy = false;
    engine::Sprite& preview = *categories_[category].preview;
    preview.setVisible(false);
    preview.setPosition(grid->slot(desc_.restSlot));
}
