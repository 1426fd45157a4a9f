// The gown design's touches, and designing the gown: category buttons open a panel of six
// pieces; a chosen piece flies from the finger onto the bride, who wears it and reacts.
#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "services/Touches.hpp"

namespace {

using namespace gown;

constexpr double kFlightSeconds = 0.7;
// From landing until the bride reacts.
constexpr double kBeforeReaction = 2.0;

std::string piecePicture(const DesignCategory& row, int piece) {
    return numbered(row.pictureFolder, piece) + ".png";
}

}  // namespace

bool GamePlaySceneGrownDesign::touchDownContent(const engine::Touch& touch) {
    // The trail starts at the finger; every touch that gets this far is claimed.
    ActivityFrame::touchDownContent(touch);
    if (pickUpTape(touch.location)) {
        return true;
    }
    pressCategory(touch.location);
    pressThumbnail(touch);
    return true;
}

void GamePlaySceneGrownDesign::touchMoveContent(const engine::Touch& touch) {
    ActivityFrame::touchMoveContent(touch);
    carryTape(layerPoint(touch));
}

void GamePlaySceneGrownDesign::touchUpContent(const engine::Touch& touch) {
    ActivityFrame::touchUpContent(touch);
    releaseTape();
}

// Every button whose area holds the point fires, seen or not.
void GamePlaySceneGrownDesign::pressCategory(engine::Vec2 at) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (hits(*categoryButtons[c], at)) {
            playEffect(kSelectionSound);
            stageTimeline->holdAt(kCategories[c].panelFrame);
        }
    }
}

// Only thumbnails the stage shows can be chosen; choosing hides them all.
void GamePlaySceneGrownDesign::pressThumbnail(const engine::Touch& touch) {
    for (int c = 0; c < kCategoryCount; ++c) {
        for (int i = 1; i <= kPieceCount; ++i) {
            const engine::Node& thumbnail = *thumbnails[c][i - 1];
            if (thumbnail.visible() && hits(thumbnail, touch.location)) {
                choosePiece(c, i, layerPoint(touch));
            }
        }
    }
}

// The gate stays closed while the piece flies.
void GamePlaySceneGrownDesign::choosePiece(int category, int piece, engine::Vec2 at) {
    playEffect(kSelectionSound);
    disableSceneTouch();
    capture->stopAllActions();
    cameraEnabled = false;
    stageTimeline->holdAt(kChosenFrame);
    engine::Sprite& flying = *flyingPieces[category];
    flying.setPosition(at);
    flying.setPicture(piecePicture(kCategories[category], piece));
    flying.setVisible(true);
    flying.run(placement(category, piece));
}

// Runs beside any earlier placement of the same category; each one ends on its own.
engine::ActionPtr GamePlaySceneGrownDesign::placement(int category, int piece) {
    using namespace engine::act;
    const DesignCategory& row = kCategories[category];
    return sequence(
        spawn(moveTo(kFlightSeconds, row.landing), scaleTo(row.landingScale, row.landingScale)),
        call([this, category, piece] { landPiece(category, piece); }), wait(kBeforeReaction),
        call([this, &row] {
            for (std::string_view sound : row.sounds) {
                playEffect(sound);
            }
            girlTimeline->play(row.reaction, false);
        }),
        wait(row.holdSeconds), call([this] {
            girlTimeline->play("see", true);
            enableSceneTouch();
            offerCamera();
        }));
}

void GamePlaySceneGrownDesign::landPiece(int category, int piece) {
    const DesignCategory& row = kCategories[category];
    engine::Sprite& flying = *flyingPieces[category];
    flying.setVisible(false);
    engine::Sprite& worn = *wornPieces[category];
    worn.setVisible(true);
    worn.setPicture(piecePicture(row, piece));
    flying.setScale(row.restScale);
    enableSceneTouch();
    shineStar->reset();
}
