// The hub: the first-visit hint, the locked wedding tile and the unlock, the entrance show.
#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

// Enters the hub and checks its timed events against journal entries: the hint hand counts from
// "scene built", the zoom and the loops from "entrance finished". A mark set before each entry
// keeps an earlier visit's entries out of the search. The wedding tile depends on the rewarded
// video, whose automatic answer is off, so the tests send the host's report themselves. After that
// report the scene needs up to 0.3 s to remove the lock.
constexpr double kFrame = 1.0 / 60;

class Hub : public GameTest {
  protected:
    void SetUp() override {
        device.host().answerOff("callUnityAd10");
        GameTest::SetUp();
    }
    bool handShown() const { return device.node("hintHand")->visible(); }
    // Runs to `seconds` after the hub was built.
    void sinceBuilt(double seconds) {
        // The target is absolute, so calls do not add up: going from 3.4 s less a frame to 3.4 s
        // plus a frame advances two frames only.
        const double built = timeOf("scene built", "GamePlaySceneSelection", hubMark_);
        device.advance(built + seconds - device.engine().time());
    }
    void enterHub() {
        // The mark must come before the entry, or the build's own journal entry would be missed.
        hubMark_ = journalMark();
        toHub();
    }
    std::size_t hubMark_ = 0;
};

// The banner scale goes on twice in a row at the build and once more at the entry; with the
// banner's height known each time shows the banner.
TEST_F(Hub, AppliesTheBannerScaleThreeTimesOnTheWayIn) {
    enterHub();
    int shown = 0;
    for (const engine::JournalEntry& sent :
         entriesSince(hubMark_, "message sent", "GamePlaySceneSelection")) {
        shown += *sent.field("name") == "showAd";
    }
    EXPECT_EQ(shown, 3);
    // A scale below 1 shows that the banner took its share of the height.
    EXPECT_LT(device.layer()->scaleY(), 1.0);
}

TEST_F(Hub, TheHintHandShowsOnlyOnTheFirstVisitAfterALaunch) {
    enterHub();
    EXPECT_FALSE(handShown());
    sinceBuilt(3.4 - kFrame);
    EXPECT_FALSE(handShown());
    sinceBuilt(3.4 + kFrame);
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(settings().getBool("status"));

    device.tap("homeButton");
    reach("MainMenu");
    // Without a fresh mark, sinceBuilt would measure from the first visit.
    hubMark_ = journalMark();
    device.tap("playBtn");
    reach("GamePlaySceneSelection");
    // Well past the 3.4 s at which the hand would appear.
    sinceBuilt(5);
    EXPECT_FALSE(handShown()) << "a second visit in the same run";

    device.launch();
    enterHub();
    sinceBuilt(3.5);
    EXPECT_TRUE(handShown()) << "a new launch";
}

// Two endless movements run together on the hand: 15 and 5 points down and back each second.
TEST_F(Hub, TheHintHandBobsTwentyPointsBelowItsPlace) {
    enterHub();
    sinceBuilt(3.5);
    const engine::Node* hand = device.node("hintHand");
    double lowest = hand->position().y;
    double highest = lowest;
    // 120 frames cover two seconds, so the hand passes both its highest and its lowest point.
    for (int frame = 0; frame < 120; ++frame) {
        device.frames(1);
        EXPECT_DOUBLE_EQ(hand->position().x, 899);
        lowest = std::min(lowest, hand->position().y);
        highest = std::max(highest, hand->position().y);
    }
    EXPECT_NEAR(highest, 512, 1e-6);
    // The two movements add up, 512 - 15 - 5 = 492; the tolerance allows for a lowest point that
    // falls between two frames.
    EXPECT_NEAR(lowest, 492, 0.1);
}

TEST_F(Hub, TheLockedWeddingAsksForTheVideoThenOpensOnceWatched) {
    enterHub();
    ASSERT_TRUE(device.node("bg/lock")->visible());
    std::size_t sent = sentMark();
    // The locked tile leaves the touch unclaimed, yet still sends the request.
    EXPECT_FALSE(device.tap("royalWedding"));
    EXPECT_EQ(sentSince(sent), std::vector<std::string>{"callUnityAd10"});
    device.advance(1);
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection");
    EXPECT_TRUE(device.node("bg/lock")->visible());

    device.host().send("returnFromUnity", {{"bundleid", "10"}});
    // The lock goes at a poll, so one full interval and a frame must pass.
    device.advance(0.3 + kFrame);
    EXPECT_FALSE(device.node("bg/lock")->visible()) << "within 0.3 s";

    sent = sentMark();
    device.tap("royalWedding");
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneWedding");
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), 0);
    EXPECT_EQ(countSent("callUnityAd10", sent), 0);
}

TEST_F(Hub, AnotherRewardedCodeUnlocksNothing) {
    enterHub();
    // The host reports a finished video here too; only the code differs from the one that unlocks
    // the wedding.
    device.host().send("returnFromUnity", {{"bundleid", "11"}});
    device.advance(1);
    EXPECT_TRUE(device.node("bg/lock")->visible());
    const std::size_t sent = sentMark();
    device.tap("royalWedding");
    EXPECT_EQ(sentSince(sent), std::vector<std::string>{"callUnityAd10"});
}

TEST_F(Hub, TheEntranceZoomsThenStartsTheLoopsInOrder) {
    enterHub();
    engine::Timeline* root = device.node("selection")->timeline();
    engine::Timeline* btns = device.node("bg/btns")->timeline();
    engine::Timeline* ducks = device.node("bg/ducks")->timeline();
    engine::Timeline* clouds = device.node("bg/cloud")->timeline();
    ASSERT_TRUE(root && btns && ducks && clouds);
    const double entered = timeOf("entrance finished", "GamePlaySceneSelection");
    device.advance(entered + 1.0 - kFrame - device.engine().time());
    EXPECT_EQ(root->currentAnimation(), "") << "not before a second has passed";
    // From one frame before the full second to one frame after it.
    device.frames(2);
    EXPECT_EQ(root->currentAnimation(), "zoomIn");
    EXPECT_FALSE(btns->playing());
    // The clock stands a frame past the zoom's start, so this stops a frame short of 2.4 s after
    // it, and the next two frames cross that point.
    device.advance(2.4 - 2 * kFrame);
    for (engine::Timeline* loop : {btns, ducks, clouds}) {
        EXPECT_FALSE(loop->playing()) << "not before 2.4 s after the zoom";
    }
    device.frames(2);
    for (engine::Timeline* loop : {btns, ducks, clouds}) {
        EXPECT_TRUE(loop->playing());
        EXPECT_TRUE(loop->looping());
    }
    EXPECT_EQ(btns->currentAnimation(), "levelAni");
    EXPECT_EQ(ducks->currentAnimation(), "duckMove");
    EXPECT_EQ(clouds->currentAnimation(), "cludsMove");
}

TEST_F(Hub, TheTrailFollowsAFingerOnNoTile) {
    enterHub();
    EXPECT_TRUE(device.touchDown(engine::Vec2{480, 330}));
    device.touchMove(engine::Vec2{520, 340});
    // The layer is scaled to make room for the banner, so the screen point must be converted
    // before comparing.
    EXPECT_EQ(device.node("trailEffect")->position(), device.layer()->toLocal({520, 340}));
    device.touchUp();
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection");
}

}  // namespace
}  // namespace gametest
