/*
 * Runs timelines on the stage layout and checks what each frame does to the nodes. The fixture
 * builds the stage and hands it a timeline; the tests then call play, playFrom or holdAt and let
 * time pass with test.frames(). A frame is shown as soon as it is chosen, and later ones follow
 * from elapsed time, at 60 timeline frames a second. Tracks find their nodes by path below the
 * node the timeline runs on, so renaming or replacing a node changes what is driven.
 */
#include "engine/layout/Timeline.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/layout/LayoutFixture.hpp"

namespace {

using engine::Vec2;
using layouttest::at;

// A timeline drives the one node it is bound to.
static_assert(!std::is_copy_constructible_v<engine::Timeline> &&
              !std::is_copy_assignable_v<engine::Timeline>);
static_assert(!std::is_move_constructible_v<engine::Timeline> &&
              !std::is_move_assignable_v<engine::Timeline>);

// The stage of the test package, running its own timeline: "intro" is frames 0..59 (bg
// moves up 60 and fades out over frames 0..30, buttons show at 20), "wave" is 60..119 (the
// girl grows from scale 1 at 60 to 2 at 119).
class TimelineTest : public layouttest::LayoutTest {
  protected:
    // The members are set up in the order they are declared, so the stage must stay declared
    // before the timeline that runs on it. runTimeline takes over the timeline and returns a plain
    // pointer, which must not be used once the stage is gone.
    TimelineTest()
        : stage(layouts().instance("stage.csb")),
          timeline(stage->runTimeline(layouts().timeline("stage.csb"))) {}

    // The path is looked up on each call, so this finds whatever node is called "bg" at that
    // moment.
    engine::Node& bg() { return at(*stage, "bg"); }
    double girlScale() { return at(*stage, "girl").scaleX(); }

    std::unique_ptr<engine::Node> stage;
    engine::Timeline* timeline;
};

// Frame 59 is reached after 59 steps and is still shown for its full duration; only step 60 ends
// the play. The last frame then stays, however much time passes.
TEST_F(TimelineTest, PlayingOnceShowsEachFrameAndStopsOnTheLast) {
    timeline->play("intro", false);
    EXPECT_EQ(timeline->currentAnimation(), "intro");
    EXPECT_EQ(bg().position(), (Vec2{480, 320})) << "the first frame shows at once";
    test.frames(30);
    EXPECT_EQ(timeline->currentFrame(), 30);
    EXPECT_EQ(bg().position(), (Vec2{480, 380}));
    EXPECT_EQ(bg().opacity(), 0);

    test.frames(29);
    EXPECT_EQ(timeline->currentFrame(), 59);
    EXPECT_TRUE(timeline->playing());
    test.frames(1);
    EXPECT_FALSE(timeline->playing()) << "a once-play of frames 0..59 lasts one second";
    EXPECT_EQ(timeline->currentFrame(), 59);
    test.frames(10);
    EXPECT_EQ(timeline->currentFrame(), 59);
    EXPECT_EQ(girlScale(), 0.5) << "the girl's keys start at 60: before them she is untouched";
}

// The range 60 to 119 holds 60 frames but only 59 steps between its keys. The scale at frame 90 is
// therefore 1 + 30/59, while the loop takes 60 frames to come back to frame 60.
TEST_F(TimelineTest, LoopingRepeatsWithAPeriodOfTheRangeLength) {
    timeline->play("wave", true);
    EXPECT_EQ(girlScale(), 1);
    test.frames(30);
    EXPECT_EQ(timeline->currentFrame(), 90);
    EXPECT_DOUBLE_EQ(girlScale(), 1 + 30.0 / 59);
    test.frames(29);
    EXPECT_EQ(timeline->currentFrame(), 119);
    EXPECT_DOUBLE_EQ(girlScale(), 2);
    test.frames(1);
    EXPECT_EQ(timeline->currentFrame(), 60) << "60 frames: exactly one second per loop";
    EXPECT_DOUBLE_EQ(girlScale(), 1);
    // Nine more loops after the first. A small error in each loop would have added up to another
    // frame by now.
    test.frames(60 * 9);
    EXPECT_EQ(timeline->currentFrame(), 60) << "no drift after ten loops";
    EXPECT_TRUE(timeline->playing());
    EXPECT_TRUE(timeline->looping());
}

// At 120 steps a second each step is half a timeline frame. After 119 steps the position is 60 +
// 59.5, shown as frame 119; one more step completes the second and wraps to 60.
TEST_F(TimelineTest, ThePeriodIsInSecondsWhateverTheFrameStep) {
    test->setFrameInterval(1.0 / 120);
    timeline->play("wave", true);
    test.frames(119);
    EXPECT_EQ(timeline->currentFrame(), 119);
    test.frames(1);
    EXPECT_EQ(timeline->currentFrame(), 60);
    EXPECT_DOUBLE_EQ(girlScale(), 1);
    // Three full loops and half a second more: 60 + 30 = 90.
    test.frames(120 * 3 + 60);
    EXPECT_EQ(timeline->currentFrame(), 90);
}

// The values the stage should show while one frame is held.
struct HeldFrame {
    int frame;
    double bgY;
    int bgOpacity;
    bool buttonsVisible;
};

// Opacity is rounded to the nearest whole number: at frame 15 it is 127.5 and shows as 128, at
// frame 19 it is 93.5 and shows as 94. The buttons switch at frame 20 exactly and are still hidden
// at 19.
TEST_F(TimelineTest, HoldingAFrameShowsItsKeyFrameValues) {
    // bg: y 320 → 380 and opacity 255 → 0 between the keys at 0 and 30, held after;
    // buttons: hidden from 0, shown from 20, no interpolation.
    const HeldFrame frames[] = {
        {0, 320, 255, false}, {10, 340, 170, false}, {15, 350, 128, false}, {19, 358, 94, false},
        {20, 360, 85, true},  {30, 380, 0, true},    {45, 380, 0, true},    {119, 380, 0, true},
    };
    for (const HeldFrame& held : frames) {
        timeline->holdAt(held.frame);
        EXPECT_EQ(timeline->currentFrame(), held.frame);
        EXPECT_EQ(bg().position(), (Vec2{480, held.bgY})) << held.frame;
        EXPECT_EQ(bg().opacity(), held.bgOpacity) << held.frame;
        EXPECT_EQ(at(*stage, "buttons").visible(), held.buttonsVisible) << held.frame;
    }
    // Holding does not start a play, so the frames that pass leave it at 30.
    timeline->holdAt(30);
    test.frames(5);
    EXPECT_FALSE(timeline->playing());
    EXPECT_EQ(timeline->currentFrame(), 30);
}

// holdAt on a timeline that runs on no node only remembers the frame, and the layout keeps its y
// of 320. runTimeline then shows frame 30 at once, without a step in between.
TEST_F(TimelineTest, AFrameChosenBeforeTheTimelineRunsShowsWhenItStarts) {
    auto other = layouts().instance("stage.csb");
    auto held = layouts().timeline("stage.csb");
    held->holdAt(30);
    EXPECT_EQ(at(*other, "bg").position(), (Vec2{480, 320}));
    other->runTimeline(std::move(held));
    EXPECT_EQ(at(*other, "bg").position(), (Vec2{480, 380}));

    auto untouched = layouts().instance("stage.csb");
    untouched->runTimeline(layouts().timeline("stage.csb"));
    // A timeline not yet told a frame leaves the layout as it is.
    EXPECT_FALSE(at(*untouched, "buttons").visible());
    EXPECT_EQ(at(*untouched, "bg").opacity(), 255);
}

TEST_F(TimelineTest, PlayingFromAFrameRunsOnceToTheEndOfTheTimeline) {
    timeline->play("wave", true);
    // This replaces the looping play. From 100 it takes 19 steps to reach 119 and one more to end,
    // without going back to 60.
    timeline->playFrom(100);
    EXPECT_FALSE(timeline->looping());
    test.frames(19);
    EXPECT_EQ(timeline->currentFrame(), 119);
    EXPECT_TRUE(timeline->playing());
    test.frames(1);
    EXPECT_FALSE(timeline->playing());
    EXPECT_EQ(timeline->currentFrame(), 119);
    EXPECT_DOUBLE_EQ(girlScale(), 2);
}

// Time runs on while "bg" is missing: 10 + 5 + 15 steps make frame 30. The new node therefore ends
// on the values of that frame and does not start the animation over.
TEST_F(TimelineTest, ATrackFollowsItsPathWhenTheNodeThereIsRemovedOrReplaced) {
    timeline->play("intro", false);
    test.frames(10);
    bg().removeFromParent();
    test.frames(5);
    EXPECT_EQ(stage->findChild("bg"), nullptr) << "a removed node is not brought back";

    // A new node of that name is driven from the next frame on.
    auto fresh = std::make_unique<engine::Node>(test.engine());
    fresh->setName("bg");
    engine::Node* replacement = stage->addChild(std::move(fresh));
    test.frames(15);
    EXPECT_EQ(timeline->currentFrame(), 30);
    EXPECT_EQ(replacement->position(), (Vec2{480, 380}));
    EXPECT_EQ(replacement->opacity(), 0);
    EXPECT_TRUE(faults().empty()) << "a track with no node mid-play is not a fault";
}

TEST_F(TimelineTest, ATrackFollowsItsPathWhenNodesThereAreRenamed) {
    timeline->play("intro", false);
    test.frames(10);
    engine::Node& old = bg();
    old.setName("oldBg");
    // A copy of the position at the time of the rename, to compare with after more frames have
    // passed.
    const Vec2 left = old.position();
    engine::Node* other = stage->findChild("girl");
    other->setName("bg");
    test.frames(5);
    EXPECT_EQ(old.position(), left) << "renamed away, it is no longer driven";
    // Frame 15 is half of the way from 320 to 380, so y is 350.
    EXPECT_EQ(other->position().y, 320 + 60.0 * 15 / 30) << "renamed into place, it is";
}

// The failed call asked for a loop, but neither that nor the unknown name is taken over. "intro"
// goes on from frame 10 as a single play.
TEST_F(TimelineTest, AnUnknownAnimationIsAFaultAndChangesNothing) {
    timeline->play("intro", false);
    test.frames(10);
    timeline->play("nope", true);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "animation");
    EXPECT_EQ(faults()[0].what, "nope");
    EXPECT_EQ(faults()[0].lookedIn, "scenes/stage.csb");
    EXPECT_EQ(timeline->currentAnimation(), "intro");
    EXPECT_EQ(timeline->currentFrame(), 10);
    EXPECT_FALSE(timeline->looping());
    test.frames(5);
    EXPECT_EQ(timeline->currentFrame(), 15);
}

TEST_F(TimelineTest, ANestedLayoutsOwnTimelineDrivesOnlyItsSubtree) {
    // The girl's timeline moves her "centreBone_0"; the stage has a decoy of that name.
    engine::Timeline* girl = at(*stage, "girl").runTimeline(layouts().timeline("girl.csb"));
    // Only the girl's timeline is playing. The stage's own was never told a frame, so "bg" stays
    // where the layout put it.
    girl->play("see", true);
    test.frames(30);
    EXPECT_EQ(at(*stage, "girl/centreBone_0").position(), (Vec2{100, 130}));
    EXPECT_EQ(at(*stage, "centreBone_0").position(), (Vec2{5, 5}));
    EXPECT_EQ(bg().position(), (Vec2{480, 320}));
    EXPECT_TRUE(at(*stage, "girl/centreBone_0/head").visible());
    test.frames(15);
    EXPECT_FALSE(at(*stage, "girl/centreBone_0/head").visible());
    EXPECT_TRUE(faults().empty());

    // Run on the stage instead, the same tracks resolve below the stage.
    stage->runTimeline(layouts().timeline("girl.csb"))->holdAt(30);
    // The same path now leads to the stage's own "centreBone_0". That node has no "head" below it,
    // so the track for the head finds nothing and is reported, unlike a node that goes missing
    // during play.
    EXPECT_EQ(at(*stage, "centreBone_0").position(), (Vec2{100, 130}));
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "node");
    EXPECT_EQ(faults()[0].what, "centreBone_0/head");
    EXPECT_NE(faults()[0].lookedIn.find("scenes/girl.csb"), std::string::npos);
}

}  // namespace
