// The groom scene's entry and entrance: what is hidden, the start line, the timelines, the
// category buttons coming alive, the star loop and the idle voice lines.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"

namespace gametest {
namespace {

// Reads the scene from outside after the fixture has brought it on stage: visibility, timeline
// states, particle restart counts and the journal of played sounds. Time moves only through
// explicit advances, so most tests step to just before and just after a deadline. Loop deadlines
// count from the "scene entered" journal entry and not from the start of the test, because the
// transition has already used up part of the first cycle.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kStars[] = {"exStar1", "exStar2", "exStar3", "exStar4", "exStar5"};

using GroomEntrance = GroomTest;

TEST_F(GroomEntrance, EntersWithGridAndPiecesHiddenAndCutsTheStartLineAfterTheFade) {
    for (const char* hidden : {"itemsGrid", "up", "down", "selecCrown", "selecShirt", "selecPent",
                               "selecBow", "selecHair", "selecShoes"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_NEAR(startLinePlayed(), 0.5, kFrame) << "stopped when the fade ended";
}

TEST_F(GroomEntrance, TheGroomCurtainsAndButtonsAnimateThenTheButtonsLoop) {
    device.advance(0.1);
    EXPECT_EQ(playing("boy"), "breathing looped");
    EXPECT_EQ(playing("curtains"), "curtainsAni looped");
    EXPECT_EQ(playing("girlBtns"), "animation1 once");
    device.advance(1.5);
    EXPECT_EQ(playing("girlBtns"), "animation2 looped");
}

TEST_F(GroomEntrance, CategoryButtonsReactOnly1Point5SecondsAfterTheEntrance) {
    device.advance(1.5 - 2 * kFrame);
    // Without this guard, the missing grid below could just mean that the button had not appeared
    // yet.
    ASSERT_GT(device.node("btn0")->scaleX(), 0.9) << "the button is there to be tapped";
    std::size_t sounds = audioMark();
    openCategory(0);
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_THAT(effectsSince(sounds), ::testing::Not(::testing::Contains("sounds/selection.mp3")));

    // The first tap came two frames before 1.5 s; three more frames put this one a frame after it.
    device.advance(3 * kFrame);
    sounds = audioMark();
    openCategory(0);
    for (const char* shown : {"itemsGrid", "up", "down"}) {
        EXPECT_TRUE(visible(shown)) << shown;
    }
    EXPECT_EQ(shownThumbnails(), page(0, 0));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(playing("girlBtns"), "held at 160");
}

TEST_F(GroomEntrance, TheStarsRestartAtEntryAndEveryThreeSeconds) {
    const double entered = timeOf("scene entered", "GamePlaySceneDressUp1");
    auto restarts = [&](const char* star) {
        return dynamic_cast<engine::ParticleEffect&>(*device.node(star)).restarts();
    };
    std::vector<int> first;
    for (const char* star : kStars) {
        first.push_back(restarts(star));
        EXPECT_GE(first.back(), 1) << star << " restarted at entry";
    }
    // From the entry on, the stars restart at 0, 3, 6 and 9 s.
    device.advance(entered + 9 + 3 * kFrame - device.engine().time());
    // The first count already holds the restart at 0 s, so 3, 6 and 9 s add three.
    for (std::size_t i = 0; i < std::size(kStars); ++i) {
        EXPECT_EQ(restarts(kStars[i]), first[i] + 3) << kStars[i];
    }
}

TEST_F(GroomEntrance, AnIdleLineZeroToThreePlaysThreeSecondsIntoEvery13SecondCycle) {
    constexpr int kCycles = 24;
    const double entered = timeOf("scene entered", "GamePlaySceneDressUp1");
    device.advance(kCycles * 13.0);
    const VoiceLines lines = idleLines();
    // The 24 cycles span 312 s. The last line starts 3 + 23 * 13 = 302 s after the entry and the
    // next would come at 315 s, so the count stays exact although the test begins slightly after
    // the entry.
    ASSERT_EQ(lines.times.size(), static_cast<std::size_t>(kCycles));
    EXPECT_NEAR(lines.times.front() - entered, 3.0, 2 * kFrame);
    for (std::size_t i = 1; i < lines.times.size(); ++i) {
        // 13 s is 780 whole frames, so the gap may not drift even by one frame.
        EXPECT_NEAR(lines.times[i] - lines.times[i - 1], 13.0, 1e-6) << "cycle " << i;
    }
    EXPECT_THAT(lines.files, ::testing::IsSubsetOf(std::set<std::string>{
                                 "dress-up/speaking/0.mp3", "dress-up/speaking/1.mp3",
                                 "dress-up/speaking/2.mp3", "dress-up/speaking/3.mp3"}));
    EXPECT_GT(lines.files.size(), 1u) << "the line is drawn afresh each cycle";
}

}  // namespace
}  // namespace gametest
