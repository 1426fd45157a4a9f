// The wardrobe's touches: category buttons, pager arrows, thumbnails, and putting the chosen
// item on the figure.
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/Wardrobe.hpp"
#include "services/StoredChoices.hpp"

// A turned page returns false before the base class is called, so no trail starts. A picked item
// is handled first and then still goes on to the base class.
bool Wardrobe::touchDownContent(const engine::Touch& touch) {
    const GridTouch press = gridStage.touchDown(touch.location);
    if (press.pageTurned) {
        return false;
    }
    if (press.picked) {
        chooseItem(press.picked->category, press.picked->item);
    }
    // The trail starts at the finger and the touch is claimed.
    return ActivityFrame::touchDownContent(touch);
}

// Everything here happens at the moment of the choice, and a piece with a preview then goes on by
// itself through fly(). The choice is stored at once, before the piece has landed.
void Wardrobe::chooseItem(int category, int item) {
    const WardrobeRow& row = catalogue_[category];
    if (!row.atChoice.empty()) {
        figureTimeline().play(row.atChoice, true);
    }
    playEffect(desc_.chosenSound);
    gridFunOut();
    if (!row.storedKey.empty()) {
        store.setInt(row.storedKey, DressUpChoice::store(item));
    }
    if (row.atChoiceZoom.scale > 0) {
        figure().run(engine::act::scaleTo(row.atChoiceZoom.seconds, row.atChoiceZoom.scale));
    }
    buttonsTimeline().holdAt(desc_.buttonsStillFrame);
    // Without a preview, itemBusy stays false and startReaction() is not run, so any return to the
    // idle pose and the buttons' loop is left to itemChosen().
    if (categories_[category].preview) {
        fly(category, item);
    } else {
        wear(category, item);
    }
    itemChosen(category, item);
}

void Wardrobe::fly(int category, int item) {
    const WardrobeRow& row = catalogue_[category];
    // Blocks the categories until putOn() clears it at the end of the flight, 0.5 s later by
    // default.
    itemBusy = true;
    engine::Sprite& preview = *categories_[category].preview;
    preview.setPicture(itemPicture(row.previewFolder, item));
    preview.setVisible(true);
    if (desc_.cameraAtChoice) {
        // Ends any action still running on the button and undoes its scale, so that the camera is
        // offered at normal size.
        cameraButton->stopAllActions();
        cameraButton->setScale(1, 1);
        offerCamera();
    }
    flyPreview(category, item);
    // Runs beside the flight, not after it: with the defaults the piece lands at 0.5 s and the
    // reaction's wait ends at 1.2 s, so the figure already wears the item when it reacts.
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
    // A scale of 0 becomes an empty wait, so the sequence keeps the same steps with or without a
    // zoom.
    engine::ActionPtr zoom = row.reactionZoom.scale > 0
                                 ? scaleTo(row.reactionZoom.seconds, row.reactionZoom.scale)
                                 : wait(0);
    // With the default wait of 1.2 s, a zoom of 0.3 s and a hold of 2 s, the idle pose returns 3.5
    // s after the choice. The callback keeps a reference to the row, which is why the catalogue
    // must outlive the scene.
    figure().run(sequence(wait(desc_.beforeReaction), std::move(zoom),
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
    wear(category, item);
    itemBusy = false;
    engine::Sprite& preview = *categories_[category].preview;
    preview.setVisible(false);
    // The next flight of this category starts from here, as flyPreview() gives only the target and
    // no starting place.
    preview.setPosition(grid->slot(desc_.restSlot));
}

void Wardrobe::wear(int category, int item) {
    const auto& parts = catalogue_[category].worn;
    // The index pairs each part of the row with the sprite found for it at the build.
    for (std::size_t part = 0; part < parts.size(); ++part) {
        engine::Sprite* worn = categories_[category].worn[part];
        if (!worn) {
            continue;
        }
        if (!parts[part].folder.empty()) {
            worn->setPicture(itemPicture(parts[part].folder, item));
        }
        if (parts[part].shown) {
            worn->setVisible(true);
        }
        // An opacity of 0 is a real value and makes the part fully transparent; only negative
        // values keep the old one.
        if (parts[part].opacity >= 0) {
            worn->setOpacity(parts[part].opacity);
        }
    }
}
