// The end of the wedding: the finale's music, retry button and dance, the dance's rounds,
// and the two ways out.
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

// Plays the ceremony through its second cut to reach the finale, then checks what starts there,
// how the dance repeats and how the scene is left. toFinale() returns the finale's time, from
// which the choreography is measured. Two tests stop at an earlier stage instead, to see the retry
// and home buttons while the ceremony is unfinished. Marks are taken before a tap, so that what it
// wrote or sent can be told from earlier traffic.
constexpr double kFrame = 1.0 / 60;

class WeddingFinale : public WeddingTest {
  protected:
    // Plays to the finale; its game time.
    double toFinale() {
        playTo(Stage::SecondCut);
        // Taken before the cut, so the finale's entry is certain to lie after it.
        const std::size_t mark = journalMark();
        act(Stage::SecondCut);
        return waitForStage("finale", mark);
    }
};

TEST_F(WeddingFinale, TheMusicChangesAndTheRetryButtonAppears) {
    EXPECT_EQ(node("nextButton").scaleX(), 0);
    toFinale();
    device.advance(kFrame);
    EXPECT_EQ(audio().music(), "sounds/bgMusic.mp3");
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_EQ(node("nextButton").scaleX(), 1);
    EXPECT_EQ(node("nextButton").scaleY(), 1);
    EXPECT_EQ(timelineOf("royalWedding_0").currentAnimation(), "danceBgCome");
    // The dance begins one second after the finale: the hall's timeline moves on and the dancing
    // couple replaces the one at the altar.
    device.advance(1.0);
    EXPECT_EQ(timelineOf("danceBg").currentAnimation(), "bgAni");
    EXPECT_EQ(timelineOf("royalWedding_0").currentAnimation(), "bgMove1");
    EXPECT_EQ(timelineOf("heart").currentAnimation(), "heartAni");
    EXPECT_TRUE(visible("charDance"));
    EXPECT_FALSE(visible("bg5/charWedding"));
}

// Each move at its moment of the 25.334 s round, the first 2.7 s after `dance`, which the
// finale calls 1 s in.
TEST_F(WeddingFinale, TheChoreographyRepeatsEvery25Point334Seconds) {
    struct Move {
        double at;
        const char* animation;
    };
    // Times count from the start of a round. The last move begins at 24.034 s and the next round's
    // first at 25.334 + 2.7 = 28.034 s, so it has 4 s to itself.
    const Move kRound[] = {{2.7, "handsup"},      {6.867, "dance1"},   {11.034, "kissHand"},
                           {15.7007, "clapping"}, {20.7007, "dance2"}, {24.034, "pickGirl"}};
    const double finale = toFinale();
    const engine::Timeline& dancer = timelineOf("charDance");
    for (int round = 0; round < 2; ++round) {
        // In the second round "handsup" is due at 1.0 + 25.334 + 2.7 = 29.034 s after the finale.
        const double start = finale + 1.0 + round * 25.334;
        for (const Move& move : kRound) {
            const double now = device.engine().time();
            // Worked out from the clock for each move, so rounding to whole frames does not add up
            // over two rounds.
            device.advance(start + move.at - now - kFrame);
            EXPECT_NE(dancer.currentAnimation(), move.animation) << round << " " << move.animation;
            device.advance(2 * kFrame);
            EXPECT_EQ(dancer.currentAnimation(), move.animation) << round;
            EXPECT_FALSE(dancer.looping());
        }
    }
}

TEST_F(WeddingFinale, TheRetryButtonDoesNotReactBeforeTheFinale) {
    playTo(Stage::FirstCut);
    // The button has zero scale at this stage, so the test taps its place on the layer, converted
    // to world coordinates.
    const engine::Vec2 retry = device.layer()->toWorld({900, 540});
    const std::size_t writes = journalMark();
    device.tap(retry);
    device.advance(1);
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneWedding");
    EXPECT_TRUE(writesSince(writes).empty());
    EXPECT_FALSE(ran("entrance", writes)) << "no fresh wedding";
}

TEST_F(WeddingFinale, RetryOpensAFreshWeddingWithoutAnInterstitial) {
    toFinale();
    device.advance(1.1);
    // Kept for its address alone, to show that the layer was replaced; it is not dereferenced
    // after the scene changes.
    engine::Node* old = device.layer();
    const std::size_t sent = sentMark();
    device.tap("nextButton");
    // Checked before the new scene is reached, so the flag must be stored by the tap itself.
    EXPECT_TRUE(settings().getBool("enableCakeMaking"));
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), 0);
    reach("GamePlaySceneWedding");
    EXPECT_NE(device.layer(), old);
    EXPECT_FALSE(visible("bg/carpet"));
    EXPECT_FALSE(visible("bg/door"));
    EXPECT_EQ(node("nextButton").scaleX(), 0);
    EXPECT_EQ(audio().music(), "bg.mp3");
}

TEST_F(WeddingFinale, HomeClosesTheGateAndTheHubTakesTouchesAgain) {
    playTo(Stage::Bride);
    engine::Node* scene = device.layer();
    const std::size_t writes = journalMark();
    device.tap("homeButton");
    // Read right after the tap and before reach() waits for the next scene, while the pointer can
    // still be used.
    EXPECT_EQ(scene->runningActions(), 0u) << "the ceremony and loops stop";
    // The whole list is compared, so a further write, a missing one or the reverse order fails.
    const std::vector<std::string> gate = {"touchState=false", "touchState=true"};
    EXPECT_EQ(writesSince(writes), gate) << "closed, then opened by the hub's construction";
    reach("GamePlaySceneSelection");
    device.advance(4);
    // Opening another activity from the hub needs a tap that gets through, which shows the gate is
    // really open again.
    toActivity("brideDressUp", "GamePlaySceneDressUp");
}

}  // namespace
}  // namespace gametest
