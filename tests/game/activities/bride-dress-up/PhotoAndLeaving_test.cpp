// The dress-up camera, offered by each choice and used up by a photo, the photo itself, and
// the two ways out: home and next.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/bride-dress-up/DressUpFixture.hpp"
#include "game/support/ItemColours.hpp"

namespace gametest {
namespace {

class DressUpPhoto : public DressUpTest {
  protected:
    void SetUp() override {
        DressUpTest::SetUp();
        buttonsAlive();
    }
    std::size_t pendingPhotos() const { return device.engine().capture().pending(); }
    void closePreview() {
        device.tap("previewClose");
        device.advance(0.6);
    }
};

TEST_F(DressUpPhoto, TheCameraWaitsForAChoiceAndAPhotoUsesTheOfferUp) {
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "nothing chosen yet";
    EXPECT_EQ(device.node("cameraButton")->runningActions(), 0u);

    choose(1, 2);
    EXPECT_GT(device.node("cameraButton")->runningActions(), 0u) << "the camera pulses";
    device.advance(0.6);
    device.tap("cameraButton");
    ASSERT_EQ(pendingPhotos(), 1u);
    EXPECT_FALSE(visible("girlBtns"));
    finishPhoto();
    EXPECT_TRUE(visible("girlBtns"));
    closePreview();

    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "a photo takes the offer away";
    choose(4, 1);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 1u) << "the next choice offers it again";
    finishPhoto();
}

TEST_F(DressUpPhoto, ThePhotoShowsTheDressTheBrideWears) {
    std::vector<std::uint32_t> skirts;
    for (int item : {3, 4}) {
        choose(1, item);
        device.advance(0.6);
        const engine::Vec2 skirt = device.layer()->toLocal(centreOf("lowerDress"));
        device.tap("cameraButton");
        finishPhoto();
        skirts.push_back(photoPixel(skirt));
        closePreview();
    }
    EXPECT_NE(skirts[0], skirts[1]);
}

// A photo can tell the twelve items of a worn folder apart only if their pictures differ
// clearly: here, by at least an eighth of the range in one channel, a step plain to the eye
// between two flat patches.
TEST_F(DressUpPhoto, EveryWornFolderGivesItsTwelveItemsClearlyDifferentPictures) {
    const char* const folders[] = {
        "dressUp/crown/",   "dressUp/upperDress/", "dressUp/lowerDress/", "dressUp/firak/",
        "dressUp/flowers/", "dressUp/earRings/",   "dressUp/rightShoes/", "dressUp/leftShoes/"};
    expectTwelveClearlyDifferent(device.engine(), folders);
}

using DressUpLeaving = DressUpTest;

TEST_F(DressUpLeaving, HomeStopsTheIdleVoiceThenGoesToTheHub) {
    engine::Node* scene = device.layer();
    ASSERT_GT(scene->runningActions(), 0u) << "the idle voice loop runs";
    device.tap("homeButton");
    EXPECT_EQ(scene->runningActions(), 0u);
    reach("GamePlaySceneSelection");
}

TEST_F(DressUpLeaving, NextAsksForAnInterstitialAndLeavesTheSceneRunning) {
    engine::Node* scene = device.layer();
    const std::size_t sent = sentMark();
    device.tap("nextButton");
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), 1);
    EXPECT_GT(scene->runningActions(), 0u);
    reach("GamePlaySceneMakeUp");
}

}  // namespace
}  // namespace gametest
