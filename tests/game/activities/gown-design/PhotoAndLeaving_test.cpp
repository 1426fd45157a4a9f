// The gown design's column, its camera and photo, and the two ways out, which work in every
// phase; leaving forgets the measurements and the gown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/gown-design/GownFixture.hpp"

namespace gametest {
namespace {

using GownColumn = GownTest;

TEST_F(GownColumn, TheLayoutsButtonsStandInTheColumnBesideTheSoundButton) {
    struct Place {
        const char* node;
        double y;
    };
    for (const Place& place :
         {Place{"home", 270}, Place{"capture", 360}, Place{"soundItem", 450}, Place{"next", 540}}) {
        EXPECT_EQ(device.node(place.node)->position(), (engine::Vec2{900, place.y})) << place.node;
    }
    // The column is made of the layout's own nodes, so nodes under these names must not exist
    // beside them.
    for (const char* frameSprite : {"homeButton", "nextButton", "cameraButton"}) {
        EXPECT_EQ(device.node(frameSprite), nullptr) << frameSprite;
    }
}

// One way out: the button tapped, the scene it leads to, and how many interstitial load requests
// the tap must send.
struct Exit {
    const char* button;
    const char* to;
    int interstitials;
};

// GoogleTest finds this through the argument's namespace and prints the button's name for a case
// in place of the struct's bytes.
void PrintTo(const Exit& exit, std::ostream* out) {
    *out << exit.button;
}

class GownExit : public GownTest, public ::testing::WithParamInterface<Exit> {};

// Mid-measurement: measurement 2's show runs on the scene when the button is tapped.
TEST_P(GownExit, WorksMidMeasurementAndStopsTheScenesShow) {
    const Exit& exit = GetParam();
    curtainsOpen();
    measure(1);
    touchTape();
    carryOnto(2);
    device.touchUp();
    // One second into the show, before the reading appears at 1.333 s, so timed steps are still
    // waiting on the scene.
    device.advance(1.0);
    engine::Node* scene = device.layer();
    // Without something running before the tap, the zero expected after it would prove nothing.
    ASSERT_GT(scene->runningActions(), 0u);
    const std::size_t sent = sentMark();
    EXPECT_FALSE(device.tap(exit.button)) << "the touch that leaves is not claimed";
    EXPECT_EQ(scene->runningActions(), 0u);
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), exit.interstitials);
    reach(exit.to);
}

INSTANTIATE_TEST_SUITE_P(NextAndHome, GownExit,
                         ::testing::Values(Exit{"next", "GamePlaySceneDressUp", 1},
                                           Exit{"home", "GamePlaySceneSelection", 0}));

TEST_F(GownTest, NextAndHomeWorkWhileTheTapeIsOnItsWayBack) {
    curtainsOpen();
    touchTape();
    device.touchMove(world({760, 250}));
    device.touchUp();
    // No time passes between the release and this tap, so the tape has only just started back and
    // the grab area is still closed.
    device.tap("home");
    reach("GamePlaySceneSelection");
}

TEST_F(GownTest, ComingBackStartsAgainAtMeasurement1WithNoPieceChosen) {
    curtainsOpen();
    measureAll();
    choose(1, 3);
    // Long enough for the piece to land, so the visit is left with a gown that is really worn.
    device.advance(0.8);
    device.tap("home");
    reach("GamePlaySceneSelection");
    toActivity("dressDesigning", "GamePlaySceneGrownDesign");
    curtainsOpen();
    EXPECT_TRUE(visible("upperDressBone/upperDress_0"));
    for (const char* worn :
         {"upperDressBone/upperDress", "lowerDressBone/lowerDress", "lowerDressBone/firak",
          "lowerDressBone/flower", "lowerDressBone/belt"}) {
        EXPECT_FALSE(visible(worn)) << worn;
    }
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(visible("pad/digit" + std::to_string(k)));
    }
    EXPECT_EQ(stage().currentAnimation(), "handMove1");
    touchTape();
    EXPECT_EQ(stage().currentFrame(), 20);
}

class GownPhoto : public GownDesignTest {
  protected:
    // Chooses the piece and waits until the bride's reaction has ended.
    void wear(int category, int piece) {
        choose(category, piece);
        // The same span as the 0.8 s and 5.4 s of the camera test below, after which the camera
        // serves.
        device.advance(6.2);
    }
    void finishPhoto() {
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
    }
};

const char* const kHiddenForThePhoto[] = {"home",  "next", "capture",   "btn1",
                                          "btn2",  "btn3", "btn4",      "btn5",
                                          "grid1", "grid", "soundMenu", "trailEffect"};

TEST_F(GownPhoto, APhotoHidesTheButtonsAndPanelsThenShowsThemAgainWithThePreview) {
    wear(2, 1);
    // Opens the panel again so that the grid is on show and its hiding can be seen.
    openCategory(2);
    device.tap("capture");
    // The photo is still pending here, which lets the checks below see the stage as it is
    // captured; finishPhoto then brings the buttons back.
    ASSERT_EQ(pendingPhotos(), 1u);
    for (const char* node : kHiddenForThePhoto) {
        EXPECT_FALSE(visible(node)) << node;
    }
    EXPECT_TRUE(visible("photoOverlay"));
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), 1.0);
    finishPhoto();
    for (const char* node : kHiddenForThePhoto) {
        EXPECT_TRUE(visible(node)) << node;
    }
    EXPECT_FALSE(visible("photoOverlay"));
    EXPECT_LT(device.layer()->scaleY(), 1.0) << "the banner strip is back";
    EXPECT_EQ(device.node("photoPreview")->position(), (engine::Vec2{480, 320}));
}

// The camera is tapped four times: before any choice, 0.8 s after one, 6.2 s after it, and once
// more after the preview has closed with no new choice. Only the third takes a photo.
TEST_F(GownPhoto, TheCameraWaitsForTheFirstReactionAndServesOncePerReaction) {
    device.tap("capture");
    EXPECT_EQ(pendingPhotos(), 0u);
    choose(5, 2);
    device.advance(0.8);
    device.tap("capture");
    EXPECT_EQ(pendingPhotos(), 0u) << "landed, but the reaction goes on";
    device.advance(5.4);
    device.tap("capture");
    EXPECT_EQ(pendingPhotos(), 1u);
    finishPhoto();
    device.tap("previewClose");
    device.advance(0.6);
    device.tap("capture");
    EXPECT_EQ(pendingPhotos(), 0u);
}

// Saving leaves the preview where it was drawn, above the stage, so the next photo shows.
TEST_F(GownPhoto, AfterASaveTheNextPreviewStillShowsAboveTheStage) {
    wear(1, 2);
    device.tap("capture");
    finishPhoto();
    device.tap("previewSave");
    device.advance(1);
    // A new piece is needed before the second photo, because one reaction allows only one.
    wear(1, 5);
    device.tap("capture");
    finishPhoto();
    const engine::Node& preview = *device.node("photoPreview");
    EXPECT_EQ(preview.position(), (engine::Vec2{480, 320}));
    EXPECT_GT(preview.localZ(), device.node("gownDesign")->localZ());
}

TEST_F(GownPhoto, ThePhotoShowsTheSkirtTheBrideWears) {
    std::vector<std::uint32_t> skirts;
    for (int piece : {2, 6}) {
        wear(5, piece);
        device.tap("capture");
        finishPhoto();
        // Reads the photo's colour at the skirt's place once per piece; the two readings must
        // differ, so the photo follows the choice.
        skirts.push_back(photoPixel(place("lowerDressBone/lowerDress")));
        device.tap("previewClose");
        device.advance(0.6);
    }
    EXPECT_NE(skirts[0], skirts[1]);
}

}  // namespace
}  // namespace gametest
