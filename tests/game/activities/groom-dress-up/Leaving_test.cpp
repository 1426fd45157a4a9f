// The groom scene's two ways out: next waits for the rewarded video, home goes at any time;
// both end the star and voice loops.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"

namespace gametest {
namespace {

// Taps the two exit buttons and checks three traces: messages sent to the host, sounds played, and
// actions still running on the scene. The video passes through two steps, since the host's report
// sets a stored flag at once but the scene acts on it only at its next poll. Marks are taken right
// before each tap, so that earlier requests and clicks stay out of the counts.
constexpr double kFrame = 1.0 / 60;
constexpr double kPoll = 0.3;

class GroomLeaving : public GroomTest {
  protected:
    void SetUp() override {
        GroomTest::SetUp();
        // With the automatic answer off, each test decides when, or whether, the video counts as
        // watched.
        device.host().answerOff("callUnityAd10");
        buttonsAlive();
    }
    // The host reports the rewarded video as watched: only the stored flag changes.
    void videoWatched() { device.host().send("returnFromUnity", {{"bundleid", "10"}}); }
    // The scene's own trail, still readable while the next scene fades in.
    engine::ParticleEffect& trail() const {
        return dynamic_cast<engine::ParticleEffect&>(*device.node("trailEffect"));
    }
};

TEST_F(GroomLeaving, NextBeforeTheVideoAsksForItAndTheSceneStays) {
    // The second round shows that an unanswered request does not block the next one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::size_t sent = sentMark();
        const std::size_t sounds = audioMark();
        const int restarts = trail().restarts();
        EXPECT_TRUE(device.tap("nextButton")) << "the remaining steps claim the touch";
        EXPECT_EQ(sentSince(sent), std::vector<std::string>{"callUnityAd10"});
        EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
        // The claimed touch also reaches the scene, which restarts its trail there.
        EXPECT_EQ(trail().restarts(), restarts + 1);
        device.advance(1);
        EXPECT_EQ(device.sceneClass(), "GamePlaySceneDressUp1");
        EXPECT_GT(device.layer()->runningActions(), 0u) << "the loops go on";
    }
}

TEST_F(GroomLeaving, OnceTheVideoIsStoredNextOpensTheWeddingWithinAPoll) {
    device.tap("nextButton");
    videoWatched();
    ASSERT_TRUE(settings().getBool("video10Viewed", false));
    // The flag is already stored; the extra frame makes sure that a poll has passed since.
    device.advance(kPoll + kFrame);
    // Taken before the tap, because afterwards the current layer may be the wedding's.
    engine::Node* scene = device.layer();
    const std::size_t sent = sentMark();
    const std::size_t sounds = audioMark();
    device.tap("nextButton");
    EXPECT_EQ(scene->runningActions(), 0u) << "the star and voice loops end";
    const std::vector<std::string> kClickThenWedding = {"sounds/selection.mp3",
                                                        "dress-up/speaking/start.mp3"};
    EXPECT_EQ(effectsSince(sounds), kClickThenWedding) << "the wedding speaks as it enters";
    reach("GamePlaySceneWedding");
    // The mark is later than the first tap, so that tap's request is not counted.
    EXPECT_EQ(countSent("callUnityAd10", sent), 0);
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), 0) << "no interstitial";
}

TEST_F(GroomLeaving, HomeEndsTheLoopsAndGoesToTheHubAtAnyTime) {
    engine::Node* scene = device.layer();
    ASSERT_GT(scene->runningActions(), 0u) << "the star and voice loops run";
    const std::size_t sounds = audioMark();
    // The hub has a node of the same name, so the groom's trail is held by reference before the
    // scene changes.
    engine::ParticleEffect& groomTrail = trail();
    const int restarts = groomTrail.restarts();
    EXPECT_TRUE(device.tap("homeButton")) << "the remaining steps claim the touch";
    EXPECT_EQ(scene->runningActions(), 0u);
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(groomTrail.restarts(), restarts + 1);
    reach("GamePlaySceneSelection");
}

}  // namespace
}  // namespace gametest
