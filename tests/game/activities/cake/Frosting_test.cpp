// Frosting: the knife raises the new frosting one step a move over the cake, up to 210, and
// the next move completes it; the key is stored at the first contact.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/Audio.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/cake/CakeFixture.hpp"

namespace gametest {
namespace {

constexpr int kKnife = 1;
constexpr const char* kRubbing = "sounds/handSpa/rubbing-sound.mp3";

class CakeFrosting : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
    int frostingOpacity() const { return device.node("cake2_0")->opacity(); }
    bool rubbingSounds() const {
        const std::vector<std::string> playing = audio().playingEffects();
        return std::find(playing.begin(), playing.end(), kRubbing) != playing.end();
    }
};

// The moves are split as 1 + 209 + 1: the first makes contact, the next 209 bring the opacity to
// 210, and the last completes the frosting. An extra move over the cake anywhere in between would
// shift every later expectation.
TEST_F(CakeFrosting, Exactly211MovesOverTheCakeCompleteIt) {
    pickUp(kKnife, 3);
    EXPECT_EQ(sprite("cake2_0").picture(), "cake/cake2/3.png");
    EXPECT_EQ(frostingOpacity(), 0);
    const std::size_t writes = journalMark();
    const std::size_t sounds = audioMark();
    // The first contact does three things at once: it stores the key, starts the rubbing sound and
    // raises the opacity to 1.
    rubOnCake(1);
    EXPECT_EQ(cakeWritesSince(writes), std::vector<std::string>{"cake2=3"});
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{kRubbing});
    EXPECT_EQ(frostingOpacity(), 1);
    // Moves off the cake neither count nor stop the rubbing sound.
    device.touchMove(shortOfCake());
    device.touchMove(shortOfCake());
    EXPECT_EQ(frostingOpacity(), 1);
    EXPECT_TRUE(rubbingSounds());

    // 1 + 209 = 210, the last step before completion, so the knife is still in hand and the cake
    // still wears its old picture.
    rubOnCake(209);
    EXPECT_EQ(frostingOpacity(), 210);
    EXPECT_TRUE(visible("selecKnife"));
    EXPECT_EQ(sprite("cakeMaking/cake2").picture(), "cake/cake2/1.png") << "not yet complete";
    EXPECT_TRUE(cakeWritesSince(writes).size() == 1) << "stored once";

    // Move 211 does not go on to opacity 211 but jumps to 255, and only now does the cake itself
    // take picture 3.
    rubOnCake(1);
    EXPECT_EQ(frostingOpacity(), 255);
    EXPECT_EQ(sprite("cakeMaking/cake2").picture(), "cake/cake2/3.png");
    EXPECT_FALSE(rubbingSounds());
    // The mark is set after completion, so the list below holds the finishing sounds without the
    // rubbing sound from the first contact.
    const std::size_t done = audioMark();
    // Covers the 0.2 s glide, with two frames to spare for rounding to whole frames.
    device.advance(0.2 + 2 * kFrame);
    EXPECT_EQ(effectsSince(done), (std::vector<std::string>{"sounds/cakeMaking/speaking/2.mp3",
                                                            "sounds/cakeMaking/2.mp3"}));
    EXPECT_FALSE(visible("selecKnife"));
    EXPECT_TRUE(standsAt(*device.node("selecKnife"), {513.98, 320.84}));
    EXPECT_TRUE(visible(thumbnail(kKnife, 3)));
    EXPECT_GT(device.node("cameraButton")->runningActions(), 0u) << "the camera is offered";

    // The finger has been down since pickUp(), so these moves still belong to the finished drag
    // and must not start another frosting.
    rubOnCake(5);
    device.touchUp();
    EXPECT_EQ(frostingOpacity(), 255) << "further moves and the release change nothing";
    EXPECT_EQ(settings().getInt("cake2"), 3);
}

TEST_F(CakeFrosting, TheKeyIsStoredAtFirstContactAndALetGoKeepsTheReachedOpacity) {
    pickUp(kKnife, 10);
    // One step a move, so 40 moves give opacity 40, far short of the 211 needed.
    rubOnCake(40);
    ASSERT_EQ(frostingOpacity(), 40);
    device.touchUp();
    EXPECT_FALSE(rubbingSounds());
    device.advance(0.2 + 2 * kFrame);
    EXPECT_EQ(settings().getInt("cake2"), 10) << "stored though never completed";
    EXPECT_EQ(frostingOpacity(), 40);
    EXPECT_EQ(sprite("cakeMaking/cake2").picture(), "cake/cake2/1.png");
    // After an unfinished drag the knife comes to rest at a different point from the one where a
    // completed frosting leaves it.
    EXPECT_TRUE(standsAt(*device.node("selecKnife"), {816, 326}));
    EXPECT_FALSE(visible("selecKnife"));
    EXPECT_TRUE(visible(thumbnail(kKnife, 10)));
    EXPECT_EQ(device.node("cameraButton")->runningActions(), 0u) << "an unfinished frosting";

    // A new drag starts from the first contact again, its frosting from nothing.
    const std::size_t writes = journalMark();
    // Item 11 shares a page with item 10, so its thumbnail can be touched without paging.
    ASSERT_TRUE(device.touchDown(centreOf(thumbnail(kKnife, 11))));
    // Putting the finger down is enough to reset the opacity from 40 to 0, before any move.
    EXPECT_EQ(frostingOpacity(), 0);
    rubOnCake(1);
    // The mark was set before the touch, so this also shows that picking the knife up writes
    // nothing by itself.
    EXPECT_EQ(cakeWritesSince(writes), std::vector<std::string>{"cake2=11"});
    EXPECT_TRUE(rubbingSounds());
    device.touchUp();
}

}  // namespace
}  // namespace gametest
