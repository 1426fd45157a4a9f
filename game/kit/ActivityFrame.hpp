#pragma once

// The activity frame: the skeleton every activity scene shares. It builds the button column
// (home, camera, sound, next), the photo function with its overlay and preview, the touch
// wiring, the hint sprites, the burst and trail effects and, where asked, the unlock poll.
//
// How a scene plugs in:
//   1. Derive from ActivityFrame and pass a FrameDesc: the scene's own id (home and next
//      lead where the scene-flow table says), the column's x, the next button's picture and
//      scale, and whether the scene polls the unlock.
//   2. Give the class `static std::unique_ptr<engine::Scene> createScene(engine::Engine&)`
//      returning `createSceneOf<YourScene>(engine, std::string(sceneClassName(SceneId::YourScene)),
//      withPhysics)`
//      (services/SceneMaking.hpp). Every caller makes the scene through it.
//   3. Override the hooks you need:
//        buildContent()            end of the build: every frame node exists, the listeners
//                                  are registered; load your layouts, find your nodes here.
//        enterContent()            the entry, after the music starts and before the column,
//                                  overlay and effects are added (so what you add at their
//                                  depth is drawn behind them).
//        entranceFinishedContent() the entrance transition has ended (never for a scene
//                                  left during it).
//        touchRefused()            your busy flags: true refuses a touch before home/next.
//        touchDownBeforeCamera()   your targets tested after the preview and before the
//                                  camera; true claims the touch and ends its handling.
//        touchDownContent()        your own targets, after home, next, preview and camera;
//                                  return true to claim the touch (its moves and end follow).
//        touchMoveContent(), touchUpContent()   a cancelled touch arrives as an up.
//        cameraHiddenNodes()       your controls hidden while a photo is taken.
//        gridFun(), gridFunOut()   show and hide your item grid.
//        leavingThroughHome()      first word when home is pressed, before anything stops.
//        leavingThroughNext()      last word before next changes the scene.
//        previewClosed()           the preview's close slide has ended.
//        photoSaved()              the save has just sent the photo to the host.
//        unlockPolled()            after each poll of the unlock (weddingUnlocked is fresh).
//   4. Call offerCamera() when the scene lets the player take a photo.
//
// Nodes the frame makes are named after the member that holds them ("homeButton", ...).
// Members held in engine::Held are created at build and added to the tree at entry
// (hintHand and hintArrow are the scene's to add, if it uses them).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Held.hpp"
#include "engine/input/Input.hpp"
#include "kit/TouchTrail.hpp"
#include "routes/Routes.hpp"
#include "services/SceneMaking.hpp"
#include "services/loadAd.hpp"

namespace engine {
class PhysicsWorld;
class Sprite;
class ParticleEffect;
}  // namespace engine

// How one activity scene sets the frame up.
struct FrameDesc {
    SceneId scene = SceneId::GamePlaySceneGrownDesign;
    // x of the button column: 900 on the right, 60 in the cake scene.
    double columnX = 900;
    std::string_view nextPicture = "next_btn.png";
    // The next button's scale from the build on (the wedding's retry starts at 0).
    double nextScale = 1.0;
    // Entering sets the next button's scale to 1 (the wedding leaves it alone).
    bool nextScaledOnEnter = true;
    // Run collectData at build and every 0.3 s.
    bool pollsUnlocks = false;
    // The scene's own layout holds home, next and camera (handed over with useLayoutColumn
    // while it is built); the frame then makes none and adds only the sound button.
    bool columnInLayout = false;
    // A touch that left through home or next still goes on to the scene's other targets
    // (and is claimed by the trail); otherwise leaving ends it.
    bool touchGoesOnAfterLeaving = false;
};

class ActivityFrame : public loadAd {
  public:
    // Where the photo preview waits while there is no photo to show.
    static constexpr engine::Vec2 kOffScreen{480, -400};

    ActivityFrame(engine::Engine& engine, FrameDesc desc);
    ~ActivityFrame() override;

    // The build step: the frame's common part, then buildContent(). False when the layer
    // cannot be initialised (the scene is then not built).
    [[nodiscard]] bool build(engine::PhysicsWorld* world);

    // Keeps the scene's physics world and adds a static edge box the size of the view.
    void setPhyWorld(engine::PhysicsWorld* world);

    // Show and hide the item grid; the frame has none.
    virtual void gridFun() {}
    virtual void gridFunOut() {}

    // Reads "video10Viewed" into weddingUnlocked, then calls unlockPolled().
    void collectData(double dt);
    // Completion of a photo: restores the screen; on success the preview shows the photo.
    void onScreenShot(bool succeeded, const std::string& path);

    // Lets the camera react and makes it pulse.
    void offerCamera();

    // The engine's calls; the hooks below carry the scene's part.
    void onEnter() override;
    void onEntranceFinished() override;

  protected:
    virtual void buildContent() {}
    virtual void enterContent() {}
    virtual void entranceFinishedContent() {}
    virtual bool touchRefused() const { return false; }
    // Default: nothing comes before the camera.
    virtual bool touchDownBeforeCamera(const engine::Touch&) { return false; }
    // Default: the trail jumps to the touch, restarts, and the touch is claimed.
    virtual bool touchDownContent(const engine::Touch& touch);
    // Default: the trail follows the finger.
    virtual void touchMoveContent(const engine::Touch& touch);
    // Default: the trail stops.
    virtual void touchUpContent(const engine::Touch& touch);
    virtual std::vector<engine::Node*> cameraHiddenNodes() const { return {}; }
    virtual void leavingThroughHome() {}
    virtual void leavingThroughNext() {}
    virtual void previewClosed() {}
    virtual void photoSaved() {}
    // After each poll of the unlock flag.
    virtual void unlockPolled() {}

    // The touch in the layer's own coordinates.
    engine::Vec2 layerPoint(const engine::Touch& touch) const;
    // With FrameDesc::columnInLayout: the layout's nodes that act as home, next and camera.
    // They must live as long as the scene (the layout is the layer's child).
    void useLayoutColumn(engine::Node& home, engine::Node& next, engine::Node& camera);

    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::Held<engine::Sprite> homeButton;
    engine::Held<engine::Sprite> nextButton;
    engine::Held<engine::Sprite> cameraButton;
    bool cameraEnabled = false;
    engine::Held<engine::Sprite> hintHand;
    engine::Held<engine::Sprite> hintArrow;
    engine::Held<engine::Sprite> photoOverlay;
    // In the layer from the build on; off screen at (480, −400) until a photo exists.
    engine::Sprite* photoPreview = nullptr;
    engine::Sprite* previewClose = nullptr;
    engine::Sprite* previewSave = nullptr;
    engine::Held<engine::ParticleEffect> burstEffect;
    TouchTrail trailEffect;
    // Copy of "video10Viewed" as last polled.
    bool weddingUnlocked = false;

  private:
    void registerListeners();
    void createFrameNodes();
    void createPhotoPreview();
    void addColumn();

    bool touchDown(const engine::Touch& touch);
    void leaveHome();
    // True when the scene is being left.
    bool pressNext();
    void closePreview();
    void savePreview();
    void sendPendingSave();
    void takePhoto();

    // The buttons the touches and the photo work with: the frame's sprites, or the layout's.
    struct Column {
        engine::Node* home = nullptr;
        engine::Node* next = nullptr;
        engine::Node* camera = nullptr;
    };

    FrameDesc desc_;
    Column column_;
    // The scene's controls hidden for the photo in progress.
    std::vector<engine::Node*> hiddenForPhoto_;
    // The preview holds a photo that save has not taken yet.
    bool photoUnsaved_ = false;
    // Save was tapped and "savePhoto" has not gone out yet.
    bool savePending_ = false;
};
