// The activity frame: the button column of every activity, the photo and its preview, and
// the touch wiring.
#include <filesystem>

#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"
#include "kit/ActivityFrame.hpp"

namespace gametest {
namespace {

// One step at 60 frames a second, used to check just before and just after a moment.
constexpr double kFrame = 1.0 / 60;
// The preview's resting place, below the visible area.
const engine::Vec2 kAway{480, -400};
// The middle of the 960 by 640 design area.
const engine::Vec2 kShown{480, 320};

// What one activity's frame should look like. A nextScale of 0 means the button's node exists but
// is drawn at no size.
struct Activity {
    const char* tile;
    const char* sceneClass;
    double columnX;
    const char* nextPicture;
    double nextScale;
    bool physics;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter, so a failing
// row shows its scene class.
void PrintTo(const Activity& activity, std::ostream* out) {
    *out << activity.sceneClass;
}

// Two rows stand out: the cake has its column on the left, at 60, and the wedding has a retry
// picture scaled to 0.
const Activity kActivities[] = {
    {"brideDressUp", "GamePlaySceneDressUp", 900, "next_btn.png", 1, true},
    {"makeUp", "GamePlaySceneMakeUp", 900, "next_btn.png", 1, true},
    {"cakeDecoration", "GamePlaySceneCake", 60, "next_btn.png", 1, true},
    {"groomDressup", "GamePlaySceneDressUp1", 900, "next_btn.png", 1, true},
    {"royalWedding", "GamePlaySceneWedding", 900, "retry.png", 0, true},
};

// Positions reached by a tween may carry rounding.
void expectAt(const engine::Node* node, engine::Vec2 point) {
    // Stops this helper before the null node is read, but the calling test goes on.
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->position().x, point.x, 1e-9);
    EXPECT_NEAR(node->position().y, point.y, 1e-9);
}

// Runs its test once for each row of kActivities.
class Column : public GameTest, public ::testing::WithParamInterface<Activity> {};

TEST_P(Column, StandsWhereTheSceneWantsIt) {
    const Activity& activity = GetParam();
    device.host().send("returnFromUnity", {{"bundleid", "10"}});
    toHub();
    toActivity(activity.tile, activity.sceneClass);
    struct Place {
        const char* node;
        double y;
    };
    // The buttons share the column's x and stand 90 apart.
    for (const Place& place : {Place{"homeButton", 270}, Place{"cameraButton", 360},
                               Place{"soundItem", 450}, Place{"nextButton", 540}}) {
        const engine::Node* node = device.node(place.node);
        ASSERT_NE(node, nullptr) << place.node;
        EXPECT_EQ(node->position(), (engine::Vec2{activity.columnX, place.y})) << place.node;
    }
    auto* next = dynamic_cast<engine::Sprite*>(device.node("nextButton"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->picture(), activity.nextPicture);
    EXPECT_DOUBLE_EQ(next->scaleX(), activity.nextScale);
    const engine::Node* edge = device.node("edgeBox");
    // Compares the whole condition with the flag, so a row with physics false would pass with no
    // edge box or with one that has no body.
    EXPECT_EQ(edge != nullptr && edge->physicsBody() != nullptr, activity.physics);
    // Before a photo is taken the preview waits off screen and the overlay is hidden.
    EXPECT_EQ(device.node("photoPreview")->position(), kAway);
    EXPECT_FALSE(device.node("photoOverlay")->visible());
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, Column, ::testing::ValuesIn(kActivities));

// Starts each test in the make-up scene with the camera already offered, so the first tap on it
// takes a photo.
class Photo : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        toActivity("makeUp", "GamePlaySceneMakeUp");
        device.advance(0.1);
        // What the scene does once the player has made something worth a photo.
        frame().offerCamera();
    }
    // Casting to a reference throws std::bad_cast if the current layer is not an ActivityFrame, so
    // no test goes on with the wrong scene.
    ActivityFrame& frame() const { return dynamic_cast<ActivityFrame&>(*device.layer()); }
    bool visible(const char* path) const { return device.node(path)->visible(); }
    // Returns once no capture is pending, whether the write worked or failed. The wait also ends
    // at once if the tap started no capture, so tests must check the outcome themselves.
    void takePhoto() {
        device.tap("cameraButton");
        ASSERT_TRUE(
            device.advanceUntil([&] { return device.engine().capture().pending() == 0; }, 1));
    }
};

TEST_F(Photo, TheCaptureHidesTheControlsAndThePreviewShowsThePhoto) {
    const double shrunk = device.layer()->scaleY();
    // The scale must start below 1, or the later checks for 1 during the capture and for the old
    // value afterwards would prove nothing.
    ASSERT_LT(shrunk, 1.0) << "the stand-in host's banner is in place";
    const std::size_t sounds = audioMark();
    // Taps directly and not through takePhoto, which would run past the pending state examined
    // here.
    device.tap("cameraButton");
    ASSERT_EQ(device.engine().capture().pending(), 1u);
    for (const char* hidden :
         {"homeButton", "nextButton", "cameraButton", "soundMenu", "trailEffect"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(visible("photoOverlay"));
    // The photo is taken at full scale, without the shrinking that makes room for the banner.
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), 1.0);
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/camera.mp3"});

    ASSERT_TRUE(device.advanceUntil([&] { return device.engine().capture().pending() == 0; }, 1));
    for (const char* shown :
         {"homeButton", "nextButton", "cameraButton", "soundMenu", "trailEffect"}) {
        EXPECT_TRUE(visible(shown)) << shown;
    }
    EXPECT_FALSE(visible("photoOverlay"));
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), shrunk);
    const std::filesystem::path photo = device.writableFolder() / "GalleryImageName.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(photo));
    auto* preview = dynamic_cast<engine::Sprite*>(device.node("photoPreview"));
    // The preview takes its picture by the full path of the written file.
    EXPECT_EQ(preview->picture(), photo.string());
    EXPECT_EQ(preview->position(), kShown);
}

// The banner scale is applied twice once the photo is written, each time showing the banner.
TEST_F(Photo, TheRestoredScreenShowsTheBannerTwice) {
    frame().offerCamera();
    // Marked after set-up, so banner requests from entering the scene are not counted.
    const std::size_t sent = sentMark();
    takePhoto();
    EXPECT_EQ(countSent("showAd", sent), 2);
}

// The music is asked for at the build and again, by its short name, at the entry.
TEST_F(Photo, TheMusicIsAskedForUnderItsTwoNames) {
    std::vector<std::string> files;
    // Reads from the journal's start because both requests come during set-up, before the test
    // body runs; the scene filter drops the hub's music.
    for (const engine::JournalEntry& music : entriesSince(0, "music", "GamePlaySceneMakeUp")) {
        files.push_back(*music.field("file"));
    }
    EXPECT_EQ(files, (std::vector<std::string>{"sounds/bg.mp3", "bg.mp3"}));
}

TEST_F(Photo, TheCameraReactsOnlyWhileTheSceneOffersIt) {
    takePhoto();
    device.tap("previewClose");
    // Outlasts the preview's half-second slide, so the refused tap below is down to the spent
    // offer and not to a preview still in the way.
    device.advance(0.6);
    device.tap("cameraButton");
    EXPECT_EQ(device.engine().capture().pending(), 0u) << "a photo takes the offer away";
    frame().offerCamera();
    device.tap("cameraButton");
    // Checked with no frame in between, while the new capture is still waiting.
    EXPECT_EQ(device.engine().capture().pending(), 1u);
}

TEST_F(Photo, CloseAndSaveBothSlideThePreviewAwayOnlySaveSendsIt) {
    struct Case {
        const char* button;
        bool saves;
    };
    for (const Case& c : {Case{"previewClose", false}, Case{"previewSave", true}}) {
        SCOPED_TRACE(c.button);
        // The photo in the first case used up the offer, so each case makes its own.
        frame().offerCamera();
        takePhoto();
        ASSERT_EQ(device.node("photoPreview")->position(), kShown);
        const std::size_t sent = sentMark();
        device.tap(c.button);
        device.advance(0.25);
        // Halfway through the slide the preview must still be more than one unit above its resting
        // place.
        EXPECT_GT(device.node("photoPreview")->position().y, kAway.y + 1) << "still sliding";
        device.advance(0.25 + kFrame);
        expectAt(device.node("photoPreview"), kAway);
        // Brings the time since the tap to 0.5 + 1/60 + 0.2 - 2/60, about 0.683 s, one frame short
        // of the 0.7 s at which the save goes out. The two frames after it reach about 0.717 s.
        device.advance(0.2 - 2 * kFrame);
        EXPECT_EQ(countSent("savePhoto", sent), 0);
        device.advance(2 * kFrame);
        EXPECT_EQ(countSent("savePhoto", sent), c.saves ? 1 : 0);
        // A further second shows that the save is sent once and that closing never sends one late.
        device.advance(1);
        EXPECT_EQ(countSent("savePhoto", sent), c.saves ? 1 : 0);
    }
}

TEST_F(Photo, AFailedCaptureRestoresTheScreenAndLeavesThePreviewAway) {
    // A folder where the photo should go makes the write fail.
    std::filesystem::create_directory(device.writableFolder() / "GalleryImageName.png");
    const double shrunk = device.layer()->scaleY();
    // Passes its own wait only if a failed write also clears the pending capture.
    takePhoto();
    for (const char* shown :
         {"homeButton", "nextButton", "cameraButton", "soundMenu", "trailEffect"}) {
        EXPECT_TRUE(visible(shown)) << shown;
    }
    EXPECT_FALSE(visible("photoOverlay"));
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), shrunk);
    // With no file to show, the preview must not slide in.
    EXPECT_EQ(device.node("photoPreview")->position(), kAway);
}

// The parameter picks how the touch ends: true cancels it, false lifts the finger.
class TouchEnd : public Photo, public ::testing::WithParamInterface<bool> {};

TEST_P(TouchEnd, ACancelledTouchActsAsARelease) {
    auto* trail = dynamic_cast<engine::ParticleEffect*>(device.node("trailEffect"));
    ASSERT_NE(trail, nullptr);
    // Earlier touches may already have restarted the trail, so the test compares with this count
    // and not with zero.
    const int restarts = trail->restarts();
    EXPECT_TRUE(device.touchDown(engine::Vec2{480, 300}));
    EXPECT_TRUE(trail->active());
    EXPECT_EQ(trail->restarts(), restarts + 1);
    device.touchMove(engine::Vec2{500, 280});
    // The layer is shrunk, so the finger's world point has to be converted before it can match the
    // trail's position in the layer.
    EXPECT_EQ(trail->position(), device.layer()->toLocal({500, 280}));
    if (GetParam()) {
        device.touchCancel();
    } else {
        device.touchUp();
    }
    EXPECT_FALSE(trail->active());
}

INSTANTIATE_TEST_SUITE_P(UpOrCancel, TouchEnd, ::testing::Values(false, true));

TEST_F(Photo, AClosedGateRefusesEveryTouch) {
    // The gate is a stored setting, read when a touch arrives: closing it here takes effect on the
    // very next tap.
    settings().setBool("touchState", false);
    EXPECT_FALSE(device.tap("homeButton"));
    EXPECT_FALSE(device.tap(engine::Vec2{480, 300}));
    // Gives a scene change time to show, had the home button reacted after all.
    device.advance(0.6);
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneMakeUp");
}

}  // namespace
}  // namespace gametest
