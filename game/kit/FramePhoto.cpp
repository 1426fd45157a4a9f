// The frame's photo function: camera, capture completion and the preview's two buttons.
#include "kit/ActivityFrame.hpp"

#include "engine/action/Actions.hpp"
#include "engine/assets/Files.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "services/HostMessages.hpp"

namespace {

constexpr std::string_view kPhotoFile = "GalleryImageName.png";
constexpr engine::Vec2 kShown{480, 320};
// The photo covers the design area; the preview's frame and buttons are laid out for it at
// that size, whatever the screen's pixel size the photo was taken at.
constexpr engine::Size kPhotoSize{960, 640};
constexpr double kSlideSeconds = 0.5;
constexpr double kSaveDelay = 0.2;

}  // namespace

void ActivityFrame::takePhoto() {
    cameraEnabled = false;
    column_.camera->stopAllActions();
    column_.next->setVisible(false);
    column_.home->setVisible(false);
    column_.camera->setVisible(false);
    hideSoundBtn();
    trailEffect->setVisible(false);
    photoOverlay->setVisible(true);
    hiddenForPhoto_ = cameraHiddenNodes();
    for (engine::Node* control : hiddenForPhoto_) {
        control->setVisible(false);
    }
    // The whole design area goes into the photo, banner strip or not.
    setScaleY(1.0);
    column_.camera->setScale(1);
    playEffect("sounds/camera.mp3");
    engine().capture().captureScreen(
        std::string(kPhotoFile),
        [this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
}

void ActivityFrame::onScreenShot(bool succeeded, const std::string&) {
    enableSceneTouch();
    column_.camera->stopAllActions();
    column_.next->setVisible(true);
    column_.home->setVisible(true);
    column_.camera->setVisible(true);
    for (engine::Node* control : hiddenForPhoto_) {
        control->setVisible(true);
    }
    hiddenForPhoto_.clear();
    photoOverlay->setVisible(false);
    setSceneScale(*this);
    trailEffect->setVisible(true);
    showSoundBtn();
    // The banner scale a second time, showing the banner again (the photo test pins it).
    setSceneScale(*this);
    if (!succeeded) {
        return;
    }
    const std::string photo = (engine().files().writableFolder() / kPhotoFile).string();
    photoPreview->setPicture(photo);
    photoPreview->setContentSize(kPhotoSize);
    photoPreview->setPosition(kShown);
    photoUnsaved_ = true;
}

void ActivityFrame::closePreview() {
    engine().textures().removeUnused();
    playEffect(kSelectionSound);
    using namespace engine::act;
    photoPreview->run(
        sequence(cubicIn(moveTo(kSlideSeconds, kOffScreen)), call([this] { previewClosed(); })));
}

// One photo, one "savePhoto": a second tap during the slide would save it twice.
void ActivityFrame::savePreview() {
    using namespace engine::act;
    if (!photoUnsaved_) {
        return;
    }
    photoUnsaved_ = false;
    savePending_ = true;
    playEffect(kSelectionSound);
    photoPreview->run(
        sequence(cubicIn(moveTo(kSlideSeconds, kOffScreen)), wait(kSaveDelay), call([this] {
                     sendPendingSave();
                     photoSaved();
                 })));
}

// Also called when the scene is left: the slide dies with the scene, the player's photo must not.
void ActivityFrame::sendPendingSave() {
    if (!savePending_) {
        return;
    }
    savePending_ = false;
    tellHost(hostmsg::sendSavePhoto);
    engine().textures().removeUnused();
}
