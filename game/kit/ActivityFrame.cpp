/*
 * Builds the button column, photo preview and touch handling that activity scenes share, and calls
 * the derived scene's hooks at fixed points. build() has to succeed before the scene is entered,
 * because onEnter() places sprites and effects created there. A touch is tested against home,
 * next, the preview, the scene's early targets and the camera, in that order, before it reaches
 * the scene's own content. The touch code works through column_, which points at either the
 * frame's sprites or the layout's nodes. The unlock poll refreshes weddingUnlocked, which decides
 * whether a locked next button may leave.
 */
#include "kit/ActivityFrame.hpp"

#include <utility>

#include "engine/app/View.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "kit/LeaveScene.hpp"
#include "kit/UnlockPoll.hpp"
#include "services/HostMessages.hpp"
#include "services/Listeners.hpp"
#include "services/Touches.hpp"

namespace {

constexpr double kEdgeBorder = 3;
constexpr engine::Vec2 kCentre{480, 320};

// The column from the bottom: home, camera, the sound button, next.
constexpr double kHomeY = 270;
// The places are 90 apart, from 270 for home up to 540 for next. The sound button keeps its place
// at 450 even when the layout supplies the other three.
constexpr double kCameraY = 360;
constexpr double kSoundY = 450;
constexpr double kNextY = 540;
constexpr int kColumnDepth = 1;

// The node must not be null, since its name is set through the pointer unchecked. Ownership then
// moves into the Held.
template <class T>
engine::Held<T> named(std::unique_ptr<T> node, std::string name) {
    node->setName(std::move(name));
    return engine::Held<T>(std::move(node));
}

engine::Held<engine::Sprite> sprite(engine::Engine& engine, std::string_view picture,
                                    std::string name) {
    return named(engine::Sprite::create(engine, picture), std::move(name));
}

engine::Held<engine::ParticleEffect> effect(engine::Engine& engine, std::string_view file,
                                            std::string name) {
    return named(engine::ParticleEffect::create(engine, file), std::move(name));
}

}  // namespace

ActivityFrame::ActivityFrame(engine::Engine& engine, FrameDesc desc)
    : loadAd(engine), desc_(desc) {}

ActivityFrame::~ActivityFrame() = default;

// A null world is allowed: the scene then gets no edge box and no contact listener. If
// beginBuild() fails, none of the frame's nodes exist.
bool ActivityFrame::build(engine::PhysicsWorld* world) {
    if (!beginBuild()) {
        return false;
    }
    setSceneScale(*this);
    if (world) {
        setPhyWorld(world);
        engine().input().addContactListener(
            *this,
            {.begin = [] { return false; }, .preSolve = [] { return false; }, .postSolve = [] {}});
    }
    registerListeners();
    createFrameNodes();
    createPhotoPreview();
    // A scene with columnInLayout must call useLayoutColumn() in this hook. Until then column_
    // holds null pointers, which touchDown() and offerCamera() would dereference.
    buildContent();
    // The poll starts last because its first run calls unlockPolled(), which may use nodes that
    // buildContent() has just made.
    if (desc_.pollsUnlocks) {
        startUnlockPoll(*this, [this](double dt) { collectData(dt); });
    }
    return true;
}

void ActivityFrame::setPhyWorld(engine::PhysicsWorld* world) {
    physicsWorld = world;
    // Without a view the layer's own size stands in. The box is centred on its node, hence the
    // halves below: a 960 by 640 view puts it at (480, 320).
    const engine::Size visible = engine().view() ? engine().view()->designSize() : contentSize();
    auto edge = std::make_unique<engine::Node>(engine());
    edge->setName("edgeBox");
    edge->setPosition({visible.width / 2, visible.height / 2});
    edge->setPhysicsBody(engine::PhysicsBody::edgeBox(visible, {}, kEdgeBorder));
    addChild(std::move(edge));
}

void ActivityFrame::registerListeners() {
    // Only the start of a touch passes the frame's checks in touchDown(). Moves and ends go
    // straight to the scene's hooks.
    listenForTilt(*this);
    listenForTouches(
        *this, [this](const engine::Touch& touch) { return touchDown(touch); },
        [this](const engine::Touch& touch) { touchMoveContent(touch); },
        [this](const engine::Touch& touch) { touchUpContent(touch); });
}

void ActivityFrame::createFrameNodes() {
    engine::Engine& engine = this->engine();
    // With the column in the layout, homeButton, nextButton and cameraButton stay empty, so code
    // serving both kinds of scene must use column_.
    if (!desc_.columnInLayout) {
        homeButton = sprite(engine, "home.png", "homeButton");
        nextButton = sprite(engine, desc_.nextPicture, "nextButton");
        nextButton->setScale(desc_.nextScale);
        cameraButton = sprite(engine, "camera.png", "cameraButton");
        // These plain pointers stay good after addColumn() calls take(), because the same nodes
        // then live on in the layer.
        column_ = {
            .home = homeButton.get(), .next = nextButton.get(), .camera = cameraButton.get()};
        markTouchTargets({column_.home, column_.next, column_.camera});
    }
    // One file by two names: asked for here, and again by its short name at the entry.
    playbackGroundMusic("sounds/bg.mp3");
    burstEffect = effect(engine, "particles/explosion.plist", "burstEffect");
    trailEffect = TouchTrail::create(engine);
}

void ActivityFrame::createPhotoPreview() {
    engine::Engine& engine = this->engine();
    photoOverlay = sprite(engine, "frame.png", "photoOverlay");
    engine::Held<engine::Sprite> preview = sprite(engine, "frame.png", "photoPreview");
    preview->setPosition(kOffScreen);
    preview->setScale(0.4);
    // The preview joins the layer already at build. Close and save are its children, so they wait
    // off screen and move with it.
    photoPreview = addChild(preview.take(), 5);
    engine::Held<engine::Sprite> close = sprite(engine, "misc/cross.png", "previewClose");
    close->setPosition({130, 70});
    // Children inherit the preview's scale of 0.4, so 3.0 here shows as 3.0 × 0.4 = 1.2 on screen.
    close->setScale(3.0);
    previewClose = photoPreview->addChild(close.take(), 5);
    engine::Held<engine::Sprite> save = sprite(engine, "misc/save.png", "previewSave");
    save->setPosition({830, 70});
    save->setScale(3.0);
    previewSave = photoPreview->addChild(save.take(), 5);
    markTouchTargets({previewClose, previewSave});
    hintHand = sprite(engine, "hand-XS.png", "hintHand");
    hintArrow = sprite(engine, "arrow.png", "hintArrow");
}

void ActivityFrame::onEnter() {
    loadAd::onEnter();
    playbackGroundMusic("bg.mp3");
    enterContent();
    addColumn();
    photoOverlay->setPosition(kCentre);
    addChild(photoOverlay.take(), 5)->setVisible(false);
    burstEffect->setPosition(kCentre);
    // Stopped at once, so that the burst does not play on entry.
    addChild(burstEffect.take(), 5)->stop();
    trailEffect.addTo(*this);
}

void ActivityFrame::useLayoutColumn(engine::Node& home, engine::Node& next, engine::Node& camera) {
    column_ = {.home = &home, .next = &next, .camera = &camera};
    markTouchTargets({&home, &next, &camera});
}

void ActivityFrame::addColumn() {
    const double x = desc_.columnX;
    if (desc_.columnInLayout) {
        addSoundButton(x, kSoundY, *this);
        return;
    }
    homeButton->setPosition({x, kHomeY});
    addChild(homeButton.take(), kColumnDepth);
    cameraButton->setPosition({x, kCameraY});
    addChild(cameraButton.take(), kColumnDepth);
    addSoundButton(x, kSoundY, *this);
    nextButton->setPosition({x, kNextY});
    // With nextScale 0 and this flag off, the button stays at scale 0 through the entry, as the
    // wedding's retry does until finale() sets it to 1.
    if (desc_.nextScaledOnEnter) {
        nextButton->setScale(1.0);
    }
    addChild(nextButton.take(), kColumnDepth);
}

void ActivityFrame::onEntranceFinished() {
    loadAd::onEntranceFinished();
    entranceFinishedContent();
}

void ActivityFrame::collectData(double) {
    weddingUnlocked = readWeddingUnlock(engine());
    unlockPolled();
}

void ActivityFrame::offerCamera() {
    cameraEnabled = true;
    scaleUpDown(*column_.camera, 0.3, 1.1, 1.0);
}

engine::Vec2 ActivityFrame::layerPoint(const engine::Touch& touch) const {
    return toLocal(touch.location);
}

// Returning false drops the touch, so its moves and end do not reach the scene.
bool ActivityFrame::touchDown(const engine::Touch& touch) {
    if (!isSceneTouchEnable() || touchRefused()) {
        return false;
    }
    const engine::Vec2 at = touch.location;
    if (hits(*column_.home, at)) {
        leaveHome();
        if (!desc_.touchGoesOnAfterLeaving) {
            return false;
        }
    }
    // pressNext() stands before the flag so that it runs whatever the flag says. When next is
    // locked it returns false, and the touch goes on to the tests below even if leaving would have
    // ended it.
    if (hits(*column_.next, at) && pressNext() && !desc_.touchGoesOnAfterLeaving) {
        return false;
    }
    // Neither close nor save ends the touch: it still runs through the later tests.
    if (hits(*previewClose, at)) {
        closePreview();
    }
    if (hits(*previewSave, at)) {
        savePreview();
    }
    if (touchDownBeforeCamera(touch)) {
        return true;
    }
    // The camera ignores touches until offerCamera() has been called. Taking a photo does not end
    // the handling either; the scene's content gives the final answer.
    if (cameraEnabled && hits(*column_.camera, at)) {
        takePhoto();
    }
    return touchDownContent(touch);
}

bool ActivityFrame::touchDownContent(const engine::Touch& touch) {
    trailEffect.startAt(*this, touch.location);
    return true;
}

void ActivityFrame::touchMoveContent(const engine::Touch& touch) {
    trailEffect.follow(*this, touch.location);
}

void ActivityFrame::touchUpContent(const engine::Touch&) {
    trailEffect.stop();
}

void ActivityFrame::leaveHome() {
    // A save that was tapped but not yet sent must go out now, before the scene that holds it is
    // left.
    sendPendingSave();
    leavingThroughHome();
    const SceneLead& lead = leadFrom(desc_.scene, "home");
    leaveScene(*this, leavingBy(lead), lead.to);
}

bool ActivityFrame::pressNext() {
    const SceneLead& lead = leadFrom(desc_.scene, "next");
    // weddingUnlocked starts false and changes only in collectData(), so a scene whose next is
    // locked needs pollsUnlocks. While it is locked, the host is asked for the ad and the scene
    // stays.
    if (lead.lockedUntilVideo10 && !weddingUnlocked) {
        tellHost(hostmsg::sendCallUnityAd10);
        playEffect(kSelectionSound);
        return false;
    }
    sendPendingSave();
    Leaving leaving = leavingBy(lead);
    // The hook is handed over instead of called here, so that it runs as part of leaving. A
    // refused press returns earlier and never reaches it.
    leaving.lastWord = [this] { leavingThroughNext(); };
    leaveScene(*this, leaving, lead.to);
    return true;
}
