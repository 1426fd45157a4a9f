// The dress-up scene's entry and entrance show: what is hidden, the start line, the three
// timelines, the category buttons coming alive, and the idle voice lines.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/Audio.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/bride-dress-up/DressUpFixture.hpp"

namespace gametest {
namespace {

// Checks the scene from its entry on, with no choice made: what starts hidden, which timelines
// run, when the category buttons begin to react, and when idle lines play. The fixture has already
// passed the entrance fade when a test begins, so anything earlier is read back from the audio
// events and the log. Later moments are reached by advancing the device, and the waits within a
// test add up.
constexpr double kFrame = 1.0 / 60;

using DressUpEntrance = DressUpTest;

TEST_F(DressUpEntrance, EntersWithGridAndPreviewsHiddenAndCutsTheStartLineAfterTheFade) {
    for (const char* hidden : {"itemsGrid", "up", "down", "selecCrown", "selecDress", "selecFirak",
                               "selecFlower", "selecEarRing", "selecShoes"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(shownThumbnails().empty());
    const auto& events = audio().events();
    const auto started = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.kind == engine::AudioEvent::Kind::EffectStarted &&
               event.file == "dress-up/speaking/start.mp3";
    });
    ASSERT_NE(started, events.end());
    // The search goes on from the start line, so an earlier stop, such as one from leaving the
    // hub, is not taken for it.
    const auto stopped = std::find_if(started, events.end(), [](const auto& event) {
        return event.kind == engine::AudioEvent::Kind::EffectsStopped;
    });
    ASSERT_NE(stopped, events.end());
    EXPECT_NEAR(stopped->time - started->time, 0.5, kFrame) << "stopped when the fade ended";
    EXPECT_THAT(stopped->cut, ::testing::Contains("dress-up/speaking/start.mp3"));
}

// The first look comes at 0.1 s, while the buttons still play their one-time entrance. The second
// comes at 1.6 s, when that has handed over to the loop.
TEST_F(DressUpEntrance, TheBrideCurtainsAndButtonsAnimateThenTheButtonsLoop) {
    device.advance(0.1);
    struct Expect {
        const char* node;
        const char* animation;
        bool loop;
    };
    for (const Expect& expect :
         {Expect{"girl", "see", true}, Expect{"curtains", "curtainsAni", true},
          Expect{"girlBtns", "animation1", false}}) {
        const engine::Timeline& timeline = timelineOf(expect.node);
        EXPECT_EQ(timeline.currentAnimation(), expect.animation) << expect.node;
        EXPECT_EQ(timeline.looping(), expect.loop) << expect.node;
    }
    device.advance(1.5);
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation2");
    EXPECT_TRUE(timelineOf("girlBtns").looping());
}

// The two taps fall at 1.4 s and 1.6 s, on either side of the moment the buttons come alive. The
// sound is checked too, because an ignored tap must be silent as well as open nothing.
TEST_F(DressUpEntrance, CategoryButtonsReactOnly1Point5SecondsAfterTheEntrance) {
    device.advance(1.4);
    std::size_t sounds = audioMark();
    openCategory(0);
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_THAT(effectsSince(sounds), ::testing::Not(::testing::Contains("sounds/selection.mp3")));

    device.advance(0.2);
    // A new mark, so that the ignored tap's stretch is left out.
    sounds = audioMark();
    openCategory(0);
    EXPECT_TRUE(visible("itemsGrid"));
    EXPECT_TRUE(visible("up"));
    EXPECT_TRUE(visible("down"));
    EXPECT_EQ(shownThumbnails(), (std::vector<std::string>{"crownThumb1", "crownThumb2",
                                                           "crownThumb3", "crownThumb4"}));
    EXPECT_THAT(effectsSince(sounds), ::testing::Contains("sounds/selection.mp3"));
    const engine::Timeline& buttons = timelineOf("girlBtns");
    EXPECT_EQ(buttons.currentFrame(), 160);
    EXPECT_FALSE(buttons.playing());
}

TEST_F(DressUpEntrance, AnIdleLineZeroToThreePlaysThreeSecondsIntoEvery13SecondCycle) {
    constexpr int kCycles = 24;
    // Taken from the log, since the scene was entered before the fixture finished its fade.
    const double entered = timeOf("scene entered", "GamePlaySceneDressUp");
    // The lines fall at 3, 16, 29 s and so on, the 24th at 302 s. The run ends a little after 312
    // s from entry, before a 25th at 315 s.
    device.advance(kCycles * 13.0);
    std::vector<double> times;
    std::set<std::string> lines;
    for (const auto& [time, line] : idleVoiceLines()) {
        times.push_back(time);
        lines.insert(line);
    }
    ASSERT_EQ(times.size(), static_cast<std::size_t>(kCycles));
    EXPECT_NEAR(times.front() - entered, 3.0, 2 * kFrame);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Much tighter than one frame: 13 s is exactly 780 frames, so the cycle has no reason to
        // wander.
        EXPECT_NEAR(times[i] - times[i - 1], 13.0, 1e-6) << "cycle " << i;
    }
    const std::set<std::string> allowed = {"dress-up/speaking/0.mp3", "dress-up/speaking/1.mp3",
                                           "dress-up/speaking/2.mp3", "dress-up/speaking/3.mp3"};
    // std::includes needs both ranges sorted, which the sets provide.
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), lines.begin(), lines.end()));
    // If the four lines were equally likely, 24 draws would all agree about once in 4^23 runs, so
    // chance will not fail this.
    EXPECT_GT(lines.size(), 1u) << "the line is drawn afresh each cycle";
}

}  // namespace
}  // namespace gametest
