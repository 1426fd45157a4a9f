// Rubbing a colour in: the count of on-target moves, what a step changes, completion and its
// sequence, release and the progress kept, and the sounds, hint, sparkle and pose that go
// with a held tool.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/activities/make-up/MakeUpFixture.hpp"

namespace gametest::makeup {
namespace {

const char* const kRubbing = "sounds/handSpa/rubbing-sound.mp3";
const char* const kTowel = "sounds/handSpa/1st-time-towel-use.mp3";

// A sound started so many seconds after the completing move.
struct Timed {
    double at;
    std::string file;
};

// One way to rub a colour in, with all that a parameterised test needs to drive and judge it. The
// `rising` layer starts at opacity 0 and gains 1 with each on-target move, so until completion its
// opacity is the number of moves counted so far.
struct ToolUse {
    const char* name;
    int category;
    int item;
    const char* tool;
    const char* zone;
    const char* hint;
    std::string rising;
    std::vector<std::pair<std::string, int>> stepped;  // layer, change per step
    std::vector<std::pair<std::string, int>> finals;   // layer, opacity at completion
    std::vector<Timed> sounds;                         // after the completing move
};

void PrintTo(const ToolUse& use, std::ostream* out) {
    *out << use.name;
}

// Tests further down pick entries by index: 0 lashes, 1 eye shadow, 2 lipstick set 1 and 4
// blush-on. New entries belong at the end, or those indexes have to change too.
const ToolUse kUses[] = {
    {"lashes",
     cat::lashes,
     3,
     "eyeLiner",
     "dummy2",
     "handArrowMove1",
     kLashes0,
     {{kLashes, -1}},
     {{kLashes0, 255}, {kLashes, 0}},
     {{0.2, kTowel}, {1.2, "sounds/makeUp/speaking/1.mp3"}, {1.2, "sounds/makeUp/1.mp3"}}},
    {"eye shadow",
     cat::shadow,
     7,
     "brush",
     "dummy1",
     "handArrowMove1",
     kShadowClose,
     {{kEyeShadow, +1}},
     {{kEyeShadow, 255}, {kShadowClose, 255}},
     {{0.2, kTowel}, {1.2, "sounds/makeUp/speaking/2.mp3"}, {1.2, "sounds/makeUp/2.mp3"}}},
    {"lipstick set 1",
     cat::lipstick1,
     2,
     "lipStick",
     "dummy3",
     "handArrowMove2",
     kLipss0,
     {{kLipss, -1}, {kLipss10, +1}, {kLipss1, +1}},
     {{kLipss0, 255}, {kLipss1, 255}, {kLipss10, 255}, {kLipss, 0}},
     {{0.2, kTowel},
      {0.2, "sounds/makeUp/speaking/3.mp3"},
      {0.2, "sounds/makeUp/3.mp3"},
      {1.2, "sounds/handSpa/speaking/shower.mp3"}}},
    {"lipstick set 2",
     cat::lipstick2,
     11,
     "lipStick",
     "dummy3",
     "handArrowMove2",
     kLipss0,
     {{kLipss, -1}, {kLipss10, +1}, {kLipss1, +1}},
     {{kLipss0, 255}, {kLipss1, 255}, {kLipss10, 255}, {kLipss, 0}},
     {{0.2, kTowel},
      {0.2, "sounds/makeUp/speaking/4.mp3"},
      {0.2, "sounds/makeUp/4.mp3"},
      {1.2, "sounds/handSpa/speaking/shower.mp3"}}},
    {"blush-on",
     cat::blush,
     9,
     "foam",
     "dummy4",
     "handArrowMove3",
     kBlushOn,
     {},
     {{kBlushOn, 255}},
     {{0.2, kTowel},
      {0.2, "sounds/makeUp/speaking/5.mp3"},
      {0.2, "sounds/makeUp/5.mp3"},
      {1.2, "sounds/handSpa/speaking/shower.mp3"}}},
};

class Rubbing : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        // The categories don't open until the entrance show is over, and choose needs them, so
        // this has to come before a test's first choice.
        buttonsAlive();
    }
    // Chooses the use's item and puts the finger on its tool.
    void holdTool(const ToolUse& use) {
        choose(use.category, use.item);
        device.advance(0.75);
        // A failed ASSERT leaves only this helper. The test that called it runs on, and its own
        // checks then fail as well.
        ASSERT_TRUE(pickUp(use.tool));
    }
    // The rubbing sound's starts, and the stops of all effects, since `mark`.
    int rubbingStarts(std::size_t mark) const {
        const std::vector<std::string> started = effectsSince(mark);
        // The started files are strings, so comparing them with the constant compares the text and
        // not the pointers.
        return static_cast<int>(std::count(started.begin(), started.end(), kRubbing));
    }
    // Gives the whole events and not just their number, since tests also read the time of a stop
    // and the list of sounds it cut.
    std::vector<engine::AudioEvent> stopsSince(std::size_t mark) const {
        std::vector<engine::AudioEvent> stops;
        for (const engine::AudioEvent& event : audioSince(mark)) {
            if (event.kind == engine::AudioEvent::Kind::EffectsStopped) {
                stops.push_back(event);
            }
        }
        return stops;
    }
    engine::Vec2 toolAt(const ToolUse& use) const { return node(use.tool).position(); }
    static bool near(engine::Vec2 a, engine::Vec2 b) {
        // For places reached by an animated move, where rounding may leave a tiny difference. A
        // tool that follows the finger is compared exactly instead.
        return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
    }
};

class EveryToolUse : public Rubbing, public ::testing::WithParamInterface<ToolUse> {};

// Shows that progress is a count of moves: neither the time between them nor the distance covered
// plays a part. 210 moves stop one short of completion, and a single further move finishes the
// colour.
TEST_P(EveryToolUse, TheColourNeeds211OnTargetMovesWhateverTheirTimingAndDistance) {
    const ToolUse& use = GetParam();
    holdTool(use);
    std::vector<int> start;
    for (const auto& [layer, delta] : use.stepped) {
        // Read once the item is chosen and before the first move, as the expected values below are
        // worked out from these.
        start.push_back(opacity(layer));
    }
    const engine::Rect zone = worldBox(use.zone);
    // Two opposite corners with the centre between them, so the edge of the zone has to count as
    // on target just like its middle.
    const engine::Vec2 corners[] = {
        zone.origin, zone.centre(), {zone.maxX(), zone.maxY()}, zone.centre()};
    for (int move = 0; move < 210; ++move) {
        ASSERT_EQ(opacity(use.rising), move) << "before move " << move;
        // Moves 0, 7, 14 and so on to 203 get an off-target move first, 30 in all, and none of
        // them may raise the count.
        if (move % 7 == 0) {
            moveOff(1);
            EXPECT_EQ(toolAt(use), inLayer(kOffTarget)) << "an off-target move only moves the tool";
            EXPECT_EQ(opacity(use.rising), move);
        }
        device.touchMove(corners[move % 4]);
        // Zero, one or two frames pass between moves, so several moves within one frame must each
        // count.
        device.frames(move % 3);
    }
    EXPECT_EQ(opacity(use.rising), 210);
    for (std::size_t i = 0; i < use.stepped.size(); ++i) {
        const auto& [layer, delta] = use.stepped[i];
        // A layer that reaches 0 or 255 stays there. The lips at 255 with a change of -1 end at
        // 255 - 210 = 45, while a layer that began at 100 with +1 would stop at 255 and not reach
        // 310.
        EXPECT_EQ(opacity(layer), std::clamp(start[i] + 210 * delta, 0, 255)) << layer;
    }
    EXPECT_TRUE(visible(use.tool)) << "not complete yet";
    // 209 % 4 is 1, so the last point touched was the centre.
    EXPECT_EQ(toolAt(use), inLayer(corners[209 % 4]));

    // Move 211 doesn't add one more step: the layers jump to their final values, the rising one
    // from 210 to 255.
    rubOn(use.zone, 1);
    for (const auto& [layer, final] : use.finals) {
        EXPECT_EQ(opacity(layer), final) << layer;
    }
}

TEST_P(EveryToolUse, CompletionSendsTheToolBackAndTheBrideReactsThenOffersTheCamera) {
    const ToolUse& use = GetParam();
    holdTool(use);
    // One move short, so that the marks below are set right before the completing move and catch
    // nothing earlier.
    rubOn(use.zone, 210);
    const int bursts = effect("shineStar").restarts();
    const std::size_t sounds = audioMark();
    rubOn(use.zone, 1);
    const std::vector<engine::AudioEvent> stops = stopsSince(sounds);
    ASSERT_EQ(stops.size(), 1u) << "every effect stops";
    // The single stop event comes with the completing move, so its time serves as zero for the
    // sound times in the table.
    const double completed = stops[0].time;
    EXPECT_EQ(effect("shineStar").restarts(), bursts + 1);
    EXPECT_FALSE(effect("toolSparkle").active());
    device.touchUp();

    // The tool's way home and the bride's change of scale both fit into half a second. The extra
    // frame makes sure their last step has been applied.
    device.advance(0.5 + kFrame);
    EXPECT_DOUBLE_EQ(node("girl").scaleX(), 0.9);
    EXPECT_TRUE(near(toolAt(use), kRestPoint));
    EXPECT_FALSE(visible(use.tool));
    // This brings the clock to a little over 1.5 s after completion, past the latest sound in the
    // table at 1.2 s.
    device.advance(1.0);
    std::vector<Timed> heard;
    for (const engine::AudioEvent& event : audioSince(sounds)) {
        // Idle lines keep their own 13 s rhythm and may fall into this window by chance, so they
        // are left out of the comparison.
        const bool idleLine = event.file.starts_with("dress-up/speaking/");
        if (event.kind == engine::AudioEvent::Kind::EffectStarted && !idleLine) {
            heard.push_back({event.time - completed, event.file});
        }
    }
    ASSERT_EQ(heard.size(), use.sounds.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].file, use.sounds[i].file);
        // Sounds start on a frame, not at an exact moment, so up to one and a half frames, 0.025
        // s, are allowed either way.
        EXPECT_NEAR(heard[i].at, use.sounds[i].at, 1.5 * kFrame) << heard[i].file;
    }
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "dance");
    EXPECT_FALSE(timelineOf("girl").looping());

    // Tapped in the middle of her dance, when the colour is finished but no photo may start yet.
    // The same tap is made again after the dance and must then take one.
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "the camera waits for the bride's reaction";
    device.advance(3.333);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(timelineOf("girl").looping());
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation2");
    EXPECT_GT(node("cameraButton").runningActions(), 0u) << "the camera pulses";
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 1u);
}

TEST_P(EveryToolUse, AfterCompletionFurtherMovesOfTheSameTouchDoNothing) {
    const ToolUse& use = GetParam();
    holdTool(use);
    rubOn(use.zone, 211);
    const std::size_t sounds = audioMark();
    // The finger is still down from the completing move. One frame passes, then the same touch
    // goes on over the zone and off it, and neither may move the tool or bring the sound back.
    device.frames(1);
    rubOn(use.zone, 30);
    moveOff(5);
    for (const auto& [layer, final] : use.finals) {
        EXPECT_EQ(opacity(layer), final) << layer;
    }
    EXPECT_EQ(rubbingStarts(sounds), 0);
    device.advance(0.25);
    EXPECT_TRUE(near(toolAt(use), kRestPoint)) << "the tool goes home, not after the finger";
}

TEST_P(EveryToolUse, TheHintRunsFromPickUpToTheFirstOnTargetMove) {
    const ToolUse& use = GetParam();
    choose(use.category, use.item);
    engine::Timeline& layout = timelineOf("makeUp");
    EXPECT_FALSE(layout.playing());
    // Picked up directly and not through holdTool, so the hint is seen from its very start.
    pickUp(use.tool);
    EXPECT_EQ(layout.currentAnimation(), use.hint);
    EXPECT_TRUE(layout.playing());
    EXPECT_FALSE(layout.looping());
    // Off-target moves and passing frames leave the hint running; it takes a move inside the zone
    // to end it.
    moveOff(3);
    device.frames(2);
    EXPECT_TRUE(layout.playing());
    rubOn(use.zone, 1);
    EXPECT_FALSE(layout.playing());
    // The layout is rewound and not just paused. Frame 0 is also the still frame the package test
    // asks of makeUp.csb.
    EXPECT_EQ(layout.currentFrame(), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryToolUse, ::testing::ValuesIn(kUses));

TEST_F(Rubbing, ProgressSurvivesAReleaseAndTheToolRestsForFourTenthsOfASecond) {
    const ToolUse& lips = kUses[2];
    holdTool(lips);
    rubOn(lips.zone, 100);
    device.touchUp();
    EXPECT_EQ(opacity(kLipss0), 100);
    // The way home takes 0.2 s and one frame is added to complete it. The tool is back in place
    // now but can't be picked up yet.
    device.advance(0.2 + kFrame);
    EXPECT_TRUE(near(toolAt(lips), kRestPoint));

    // About 0.32 s after the release, inside the 0.4 s rest: this touch doesn't get the tool, so
    // its 20 moves over the zone count for nothing.
    device.advance(0.1);
    pickUp(lips.tool);
    rubOn(lips.zone, 20);
    EXPECT_EQ(opacity(kLipss0), 100) << "not ready again yet";
    EXPECT_TRUE(near(toolAt(lips), kRestPoint));
    device.touchUp();

    // Now about 0.43 s after the release, so the rest is over and the next touch gets the tool.
    device.advance(0.1 + kFrame);
    EXPECT_GT(node(lips.tool).runningActions(), 0u) << "it pulses again";
    pickUp(lips.tool);
    // 100 moves from the first touch and 110 from this one make 210. Had the release or the
    // refused touch changed the count, the opacity would be off here and the next move wouldn't
    // complete the colour.
    rubOn(lips.zone, 110);
    EXPECT_EQ(opacity(kLipss0), 210);
    EXPECT_EQ(opacity(kLipss), 255 - 210);
    rubOn(lips.zone, 1);
    EXPECT_EQ(opacity(kLipss0), 255);
}

TEST_F(Rubbing, TheReleaseStopsTheSoundAndTheSparkleAndSendsTheToolBack) {
    const ToolUse& blush = kUses[4];
    holdTool(blush);
    rubOn(blush.zone, 5);
    EXPECT_TRUE(effect("toolSparkle").active());
    EXPECT_EQ(node("toolSparkle").position(), toolAt(blush)) << "the sparkle follows the tool";
    // Marked after the rubbing, so the one stop found below is the release's own.
    const std::size_t sounds = audioMark();
    device.touchUp();
    ASSERT_EQ(stopsSince(sounds).size(), 1u);
    EXPECT_THAT(stopsSince(sounds)[0].cut, ::testing::Contains(kRubbing));
    EXPECT_FALSE(effect("toolSparkle").active());
    EXPECT_FALSE(effect("trailEffect").active());
    // A release leaves the tool on show for another go, whereas completion hides it.
    EXPECT_TRUE(visible(blush.tool));
}

TEST_F(Rubbing, TheRubbingSoundStartsOnTargetAndKeepsPlayingOffTarget) {
    const ToolUse& lashes = kUses[0];
    holdTool(lashes);
    const std::size_t sounds = audioMark();
    moveOff(5);
    EXPECT_EQ(rubbingStarts(sounds), 0) << "off target: silence";
    EXPECT_FALSE(effect("toolSparkle").active());
    rubOn(lashes.zone, 1);
    EXPECT_EQ(rubbingStarts(sounds), 1);
    const auto events = audioSince(sounds);
    // Finds the first event that names the rubbing sound, to read its loop flag. The end check
    // must come before the iterator is used.
    const auto started = std::find_if(events.begin(), events.end(),
                                      [](const auto& event) { return event.file == kRubbing; });
    ASSERT_NE(started, events.end());
    EXPECT_TRUE(started->loop);
    // That makes 31 on-target moves, far from 211, so completion can't be what stops the sound. It
    // has to outlast more rubbing, moves off target and three seconds without a move, all from its
    // single start.
    rubOn(lashes.zone, 30);
    moveOff(10);
    device.advance(3);
    EXPECT_EQ(rubbingStarts(sounds), 1);
    EXPECT_TRUE(soundPlaying(kRubbing));
}

TEST_F(Rubbing, CompletionStopsEverySoundAlsoAVoiceLine) {
    const ToolUse& blush = kUses[4];
    holdTool(blush);
    // One move before completion, so the test can wait for a voice line and still choose the
    // moment everything stops.
    rubOn(blush.zone, 210);
    // Idle lines come every 13 s, so a limit of 14 s is sure to meet one. The tool is held all the
    // while and the rubbing sound loops on.
    ASSERT_TRUE(device.advanceUntil(
        [&] {
            for (const std::string& sound : audio().playingEffects()) {
                if (sound.starts_with("dress-up/speaking/")) {
                    return true;
                }
            }
            return false;
        },
        14))
        << "an idle line plays";
    std::string line;
    for (const std::string& sound : audio().playingEffects()) {
        // Keeps the idle line if there is one and passes over the other sounds. The wait above has
        // made sure that one is playing.
        line = sound.starts_with("dress-up/speaking/") ? sound : line;
    }
    const std::size_t sounds = audioMark();
    rubOn(blush.zone, 1);
    ASSERT_EQ(stopsSince(sounds).size(), 1u);
    // A superset is enough, since other effects may happen to be playing and be cut too.
    EXPECT_THAT(stopsSince(sounds)[0].cut, ::testing::IsSupersetOf({std::string(kRubbing), line}));
}

TEST_F(Rubbing, WhileTheBrushIsHeldTheBrideClosesHerEyes) {
    const ToolUse& shadow = kUses[1];
    holdTool(shadow);
    engine::Timeline& girl = timelineOf("girl");
    // Frame 9 is the still frame listed for girl1ForMakeUp.csb in the package test. Her timeline
    // is held there for as long as the brush is.
    EXPECT_EQ(girl.currentFrame(), 9);
    EXPECT_FALSE(girl.playing());
    EXPECT_TRUE(visible("eyeBlinkBone")) << "frame 9: her eyes closed";
    rubOn(shadow.zone, 50);
    device.advance(1);
    EXPECT_EQ(girl.currentFrame(), 9);
    // The colour isn't finished, so letting go opens her eyes again and her usual loop resumes at
    // once.
    device.touchUp();
    EXPECT_EQ(girl.currentAnimation(), "see");
    EXPECT_TRUE(girl.looping());

    // Longer than the 0.4 s rest, so the brush can be taken again.
    device.advance(0.5);
    pickUp(shadow.tool);
    // 50 moves from before and 161 now make 211, which completes the shadow. This time the release
    // must not bring the usual loop back.
    rubOn(shadow.zone, 161);
    device.touchUp();
    EXPECT_EQ(opacity(kShadowClose), 255);
    // Her dance begins about 1.2 s after completion, so she is looked at shortly before, at 1.1 s,
    // and shortly after, at 1.3 s.
    device.advance(1.1);
    EXPECT_EQ(girl.currentFrame(), 9) << "still until her dance";
    EXPECT_FALSE(girl.playing());
    device.advance(0.2);
    EXPECT_EQ(girl.currentAnimation(), "dance");
}

}  // namespace
}  // namespace gametest::makeup
