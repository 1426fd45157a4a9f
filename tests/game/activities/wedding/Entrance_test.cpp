// The wedding's entry and entrance show: a bare stage, the hidden controls and pieces, the
// zoom, the loops, the category buttons coming alive, and the star and voice loops.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

// Looks at the wedding as it is on entry, then follows its opening and its background loops with
// the clock. Moments are measured from times in the journal, such as the end of the entrance, and
// not from where the test happens to stand, because the waits in between take some time of their
// own. To reach such a moment a test subtracts the engine's current time from it. Taps serve to
// find out whether the category buttons are alive.
constexpr double kFrame = 1.0 / 60;

using WeddingEntrance = WeddingTest;

TEST_F(WeddingEntrance, TheStageStartsBareWithEveryControlAndPieceHidden) {
    for (const char* hidden :
         {"bg/carpet", "bg/pillar2", "bg/door", "tickBtn", "grid", "up", "down", "ring1", "ring2",
          "hintHand", "charDance",
          "bg5/charWedding/centreBone/leftArmBone/leftArmBone1/"
          "leftHandBone/plateBone1/cakeBone1/cake1",
          "bg5/charWedding/centreBone_0/rightArmBone/rightArmBone1/rightHandBone/plateBone1_0/"
          "cakeBone2/cake2"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    for (int category = 0; category < 3; ++category) {
        for (int item = 1; item <= 12; ++item) {
            EXPECT_FALSE(visible(thumbnail(category, item))) << thumbnail(category, item);
        }
    }
    // This button is held back by a zero scale, so its scale is checked and not its visibility.
    EXPECT_EQ(node("nextButton").scaleX(), 0) << "the retry waits for the finale";
    EXPECT_EQ(node("hintHand").position().x, 880);
    // The hand moves between y = 251 and 256; the middle, 253.5, with 2.6 either way accepts any
    // point of the bob.
    EXPECT_NEAR(node("hintHand").position().y, 253.5, 2.6) << "it bobs by 5 below (880, 256)";
    for (const char* particle : {"exp1", "exp2", "exp3", "endScene"}) {
        EXPECT_FALSE(dynamic_cast<engine::ParticleEffect&>(node(particle)).active()) << particle;
    }
}

TEST_F(WeddingEntrance, TheHallZoomsThenTheLoopsStartAndTheButtonsComeAlive) {
    const double start = timeOf("entrance finished", "GamePlaySceneWedding");
    waitForStage("entrance");
    EXPECT_EQ(timelineOf("royalWedding_0").currentAnimation(), "zoomIn");
    // If 0.3 s have already passed since the start, this advances 1.683 s and ends one frame
    // before the loops begin.
    device.advance(start + 2.0 - device.engine().time() - kFrame);
    EXPECT_FALSE(timelineOf("bg/swing").playing());
    device.advance(2 * kFrame);
    EXPECT_EQ(timelineOf("bg/swing").currentAnimation(), "swingAni");
    EXPECT_TRUE(timelineOf("bg/swing").looping());
    EXPECT_EQ(timelineOf("bg/clouds").currentAnimation(), "cludsMove");
    EXPECT_TRUE(timelineOf("bg/clouds").looping());
    EXPECT_EQ(timelineOf("btns").currentAnimation(), "animation1");
    // The clock stands one frame past 2.0 s, so this ends two frames before 3.5 s, where a tap
    // must still be ignored.
    device.advance(1.5 - 3 * kFrame);
    device.tap("btn0");
    EXPECT_FALSE(visible("grid")) << "the buttons are not alive yet";
    EXPECT_NEAR(waitForStage("decoration") - start, 3.5, kFrame);
    EXPECT_EQ(timelineOf("btns").currentAnimation(), "animation2");
    device.tap("btn0");
    EXPECT_TRUE(visible("grid"));
    EXPECT_TRUE(visible("carpetThumb1"));
}

TEST_F(WeddingEntrance, StarsRestartEvery3SecondsAndALineIsSpokenEvery13Seconds) {
    constexpr int kCycles = 12;
    const double entered = timeOf("scene entered", "GamePlaySceneWedding");
    auto& star = dynamic_cast<engine::ParticleEffect&>(node("danceBg/exStar3"));
    const int restarts = star.restarts();
    device.advance(kCycles * 13.0);
    // 156 s hold 52 restarts of 3 s; one more or less is allowed because counting may begin
    // anywhere within a cycle.
    EXPECT_NEAR(star.restarts() - restarts, kCycles * 13 / 3, 1);
    const auto lines = idleVoiceLines();
    // Lines come 3 s after entry and then every 13 s, so the twelfth falls at 146 s and a
    // thirteenth would be due at 159 s. Stopping here on a wrong count also protects front() and
    // back() below.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCycles));
    EXPECT_NEAR(lines.front().first - entered, 3.0, 2 * kFrame);
    // Two frames of tolerance over 143 s leave no room for a loop that drifts a little each time.
    EXPECT_NEAR(lines.back().first - lines.front().first, (kCycles - 1) * 13.0, 2 * kFrame);
    for (const auto& [time, line] : lines) {
        EXPECT_THAT(line, ::testing::MatchesRegex("dress-up/speaking/[0-3]\\.mp3")) << time;
    }
}

}  // namespace
}  // namespace gametest
