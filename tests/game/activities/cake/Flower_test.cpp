// A placed flower: taken back off the cake once its placement has settled, thrown into the
// dust bin, or let go elsewhere and put back on the cake.
#include <string>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/cake/CakeFixture.hpp"

namespace gametest {
namespace {

constexpr int kFlower = 3;
const engine::Vec2 kFlowerRest{481.65, 286.29};

class CakeFlower : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
    // Places flower 6 and waits until it may be taken back.
    void placeFlower() {
        place(kFlower, 6);
        device.advance(0.8);
    }
    // Puts the finger on the flower on the cake; true when it was taken back.
    bool takeBack() {
        device.touchDown(centreOf("selecFlower"));
        return visible("selecFlower") && !visible("cakeMaking/flower");
    }
    engine::Timeline& stageTimeline() const { return timelineOf("cakeMaking"); }
};

TEST_F(CakeFlower, CannotBeTakenBackBeforeItsPlacementHasSettled) {
    pickUp(kFlower, 6);
    device.touchMove(onCake());
    device.touchUp();
    // A 0.2 s glide, then the dust bin comes in and 0.5 s later the flower is removable.
    device.advance(0.7 - 2 * kFrame);
    ASSERT_TRUE(visible("cakeMaking/flower"));
    EXPECT_EQ(stageTimeline().currentAnimation(), "dustBincome");
    EXPECT_FALSE(takeBack());
    device.touchUp();
    device.advance(4 * kFrame);
    EXPECT_TRUE(takeBack());
    EXPECT_EQ(stageTimeline().currentFrame(), 140);
    EXPECT_FALSE(stageTimeline().playing());
    device.touchUp();
}

TEST_F(CakeFlower, ACategoryButtonEndsRemovabilityUntilTheNextFlower) {
    placeFlower();
    openCategory(0);
    EXPECT_FALSE(takeBack());
    device.touchUp();
    place(kFlower, 2);
    device.advance(0.8);
    EXPECT_TRUE(takeBack());
    device.touchUp();
}

TEST_F(CakeFlower, ThrownIntoTheBinItLeavesTheCakeBareAndKeepsItsKey) {
    placeFlower();
    EXPECT_EQ(sprite("dustBin/flower").picture(), "cake/flowers/6.png");
    const std::size_t writes = journalMark();
    ASSERT_TRUE(takeBack());
    device.touchMove(centreOf("dustBin"));
    device.frames(1);
    EXPECT_FALSE(visible("selecFlower"));
    EXPECT_FALSE(visible("cakeMaking/flower"));
    EXPECT_EQ(stageTimeline().currentAnimation(), "flowerMove");
    device.touchUp();
    EXPECT_FALSE(visible("selecFlower")) << "nothing comes back after a throw";

    // During the throw neither the category buttons nor the flower thumbnails react.
    device.advance(0.5);
    const std::vector<std::string> flowers = shownThumbnails();
    openCategory(4);
    EXPECT_EQ(shownThumbnails(), flowers);
    ASSERT_TRUE(device.touchDown(centreOf(thumbnail(kFlower, 2))));
    EXPECT_FALSE(visible("selecFlower"));
    device.touchUp();

    auto& burst = effect("burstEffect");
    const int bursts = burst.restarts();
    const std::size_t sounds = audioMark();
    device.advance(1.0 + 2 * kFrame);
    EXPECT_EQ(effectsSince(sounds), (std::vector<std::string>{"sounds/cakeMaking/speaking/1.mp3",
                                                              "sounds/cakeMaking/1.mp3"}));
    EXPECT_EQ(burst.restarts(), bursts + 1);
    EXPECT_TRUE(cakeWritesSince(writes).empty());
    EXPECT_EQ(settings().getInt("flower"), 6);
    EXPECT_FALSE(visible("cakeMaking/flower"));

    ASSERT_TRUE(device.touchDown(centreOf(thumbnail(kFlower, 2))));
    EXPECT_TRUE(visible("selecFlower")) << "flowers are allowed again";
    device.touchUp();
    openCategory(4);
    EXPECT_EQ(shownThumbnails()[0], thumbnail(4, 5)) << "the buttons react again, on page 1";
}

TEST_F(CakeFlower, LetGoElsewhereItReturnsToTheCakeAndCanBeTakenAgain) {
    placeFlower();
    ASSERT_TRUE(takeBack());
    device.touchMove(world({300, 450}));
    device.touchUp();
    EXPECT_EQ(stageTimeline().currentFrame(), 135);
    EXPECT_FALSE(stageTimeline().playing());
    device.advance(0.2 + 2 * kFrame);
    EXPECT_TRUE(standsAt(*device.node("selecFlower"), kFlowerRest));
    // Back on the cake, the flower shows as after its placement.
    EXPECT_FALSE(visible("selecFlower"));
    EXPECT_TRUE(visible("cakeMaking/flower"));
    EXPECT_EQ(sprite("cakeMaking/flower").picture(), "cake/flowers/6.png");

    EXPECT_TRUE(takeBack());
    EXPECT_EQ(stageTimeline().currentFrame(), 140);
    device.touchMove(centreOf("dustBin"));
    device.frames(1);
    EXPECT_FALSE(visible("selecFlower")) << "thrown away this time";
    device.touchUp();
}

// Picking the second flower lands the first one's glide at once, and the first one's
// settling goes with it: only the second placement makes the flower removable.
TEST_F(CakeFlower, APickDuringAPlacementGlideEndsThatPlacementsSettling) {
    place(kFlower, 6);
    device.advance(0.1);
    place(kFlower, 7);
    device.advance(0.64);
    EXPECT_FALSE(takeBack()) << "the first placement would have settled by now";
    device.touchUp();
    device.advance(0.1);
    ASSERT_TRUE(takeBack());
    EXPECT_EQ(sprite("selecFlower").picture(), "cake/flowers/7.png");
    device.touchUp();
}

// Let go over the camera, the flower glides back over it; a touch there takes the flower,
// and no photo is taken.
TEST_F(CakeFlower, AFlowerGlidingBackOverTheCameraIsTakenBeforeThePhoto) {
    placeFlower();
    ASSERT_TRUE(takeBack());
    const engine::Vec2 camera = centreOf("cameraButton");
    device.touchMove(camera);
    device.touchUp();
    EXPECT_TRUE(device.touchDown(camera));
    EXPECT_EQ(pendingPhotos(), 0u);
    EXPECT_TRUE(visible("selecFlower"));
    EXPECT_FALSE(visible("cakeMaking/flower"));
    EXPECT_EQ(stageTimeline().currentFrame(), 140);
    EXPECT_TRUE(visible("girlBtns")) << "nothing was hidden for a photo";
    device.touchUp();
}

TEST_F(CakeFlower, TenTakeBacksInOneFrameEndWithOneGlideToTheRestPoint) {
    placeFlower();
    ASSERT_TRUE(takeBack());
    device.touchMove(world({300, 450}));
    device.touchUp();
    for (int tap = 0; tap < 10; ++tap) {
        ASSERT_TRUE(takeBack()) << "tap " << tap;
        device.touchUp();
    }
    EXPECT_EQ(device.node("selecFlower")->runningActions(), 1u);
    device.advance(0.3);
    EXPECT_TRUE(standsAt(*device.node("selecFlower"), kFlowerRest));
    EXPECT_TRUE(visible("cakeMaking/flower"));
}

// The flower put back on the cake stays there while a new flower is tried and let go short,
// whether the new one is picked during the glide back or after it.
TEST_F(CakeFlower, ANewFlowerLetGoShortLeavesTheReturnedFlowerOnTheCake) {
    for (double pause : {0.1, 0.3}) {
        SCOPED_TRACE(pause);
        placeFlower();
        ASSERT_TRUE(takeBack());
        device.touchMove(world({300, 450}));
        device.touchUp();
        device.advance(pause);
        pickUp(kFlower, 2);
        device.touchMove(shortOfCake());
        device.touchUp();
        device.advance(0.3);
        EXPECT_TRUE(visible("cakeMaking/flower"));
        EXPECT_EQ(sprite("cakeMaking/flower").picture(), "cake/flowers/6.png");
        EXPECT_EQ(settings().getInt("flower"), 6);
        EXPECT_FALSE(visible("selecFlower"));
    }
}

}  // namespace
}  // namespace gametest
