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
    EXPECT_TRUE(visible("selecFlower"));
    EXPECT_FALSE(visible("cakeMaking/flower"));

    EXPECT_TRUE(takeBack());
    EXPECT_EQ(stageTimeline().currentFrame(), 140);
    device.touchMove(centreOf("dustBin"));
    device.frames(1);
    EXPECT_FALSE(visible("selecFlower")) << "thrown away this time";
    device.touchUp();
}

// Two flowers placed 0.1 s apart settle 0.1 s apart; the first one taken back and thrown in
// between stays thrown when the second settles: nothing is left to take off the cake.
TEST_F(CakeFlower, AFlowerThrownBeforeTheNextPlacementSettlesStaysGone) {
    place(kFlower, 6);
    device.advance(0.1);
    place(kFlower, 7);
    device.advance(0.64);
    ASSERT_TRUE(takeBack()) << "the first placement has settled";
    device.touchMove(centreOf("dustBin"));
    device.touchUp();
    device.advance(0.2);
    EXPECT_EQ(stageTimeline().currentAnimation(), "flowerMove") << "still dropping in";
    device.advance(1.5);
    EXPECT_FALSE(takeBack());
    EXPECT_FALSE(visible("selecFlower"));
    device.touchUp();
}

}  // namespace
}  // namespace gametest
