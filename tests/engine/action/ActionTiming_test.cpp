// When actions end: whole numbers of frames, leftover time, chains and endless loops.
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "action/ActionRunner.hpp"
#include "engine/action/ActionStage.hpp"
#include "engine/action/Actions.hpp"

namespace engine::testing {
namespace {

using ActionTiming = ActionStage;

// An action is owned through ActionPtr; clone() makes the unstarted copy.
static_assert(!std::is_copy_constructible_v<Action> && !std::is_copy_assignable_v<Action>);
static_assert(!std::is_move_constructible_v<Action> && !std::is_move_assignable_v<Action>);

struct WaitCase {
    double seconds;
    std::uint64_t frame;  // seconds × 60: the frame on which the wait is over
};

class WaitEndsOnItsFrame : public ActionStage, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitEndsOnItsFrame, AndNotOneFrameEarly) {
    const WaitCase c = GetParam();
    // Frames with a step are counted from 1, so 0 stands for a wait that has not ended.
    std::uint64_t endedOn = 0;
    addNode().run(act::sequence(act::wait(c.seconds), act::call([&] { endedOn = frame(); })));
    // For the cases that end on frame 1 this steps no frames and just checks that running the
    // action does not fire the callback at once.
    stepFrames(static_cast<int>(c.frame) - 1);
    EXPECT_EQ(endedOn, 0u) << "ended before frame " << c.frame;
    stepFrames(1);
    EXPECT_EQ(endedOn, c.frame);
}

// An instant action runs at its first frame; the others end on their last whole frame
// despite 1/60 not being exact in binary.
INSTANTIATE_TEST_SUITE_P(Durations, WaitEndsOnItsFrame,
                         ::testing::Values(WaitCase{0, 1}, WaitCase{1.0 / 60, 1}, WaitCase{0.1, 6},
                                           WaitCase{0.5, 30}, WaitCase{6.7, 402},
                                           WaitCase{13, 780}));

TEST_F(ActionTiming, ChainedStepsStartEachNextFrameAndEndAtTheirSum) {
    // A loading bar: each callback runs the next 0.1 s step. A step run from a callback
    // begins with the next frame, so 67 steps of 6 frames end on frame 402.
    Node& bar = addNode();
    int steps = 0;
    std::uint64_t endedOn = 0;
    // The function refers to itself by reference, so it and the counters must outlive the stepping
    // below. Copies passed to act::call share the same counters.
    std::function<void()> next = [&] {
        // The first wait is run outside and 66 more from here, which makes 67; the last call
        // starts nothing new.
        if (++steps == 67) {
            endedOn = frame();
            return;
        }
        bar.run(act::sequence(act::wait(0.1), act::call(next)));
    };
    bar.run(act::sequence(act::wait(0.1), act::call(next)));
    // The 98 frames beyond 402 would reveal a chain that ran on or ended late.
    stepFrames(500);
    EXPECT_EQ(steps, 67);
    EXPECT_EQ(endedOn, 402u);
    EXPECT_NEAR(static_cast<double>(endedOn) / 60, 6.7, 1e-12);
}

TEST_F(ActionTiming, LeftoverTimeFlowsIntoTheNextStepOfASequence) {
    Node& node = addNode();
    std::uint64_t endedOn = 0;
    node.run(act::sequence(act::moveBy(0.05, {30, 0}), act::moveBy(0.05, {0, 30}),
                           act::call([&] { endedOn = frame(); })));
    stepFrames(10);
    // Each move takes 3 frames and the callback takes no time, so all three steps finish within 6
    // frames with none lost between them.
    EXPECT_EQ(endedOn, 6u);
    EXPECT_NEAR(node.position().x, 30, 1e-9);
    EXPECT_NEAR(node.position().y, 30, 1e-9);
}

TEST_F(ActionTiming, AStepEndingMidFrameHandsTheRestOfTheFrameToTheNext) {
    Node& node = addNode();
    node.run(act::sequence(act::moveBy(0.025, {10, 0}), act::moveBy(0.075, {0, 30})));
    stepFrames(2);  // 1/30 s: the first move is done and the second has had 1/120 s of 0.075 s
    EXPECT_NEAR(node.position().x, 10, 1e-9);
    // The second move has had 1/120 of 0.075 s, which is a ninth of its way, so y is 30 / 9.
    EXPECT_NEAR(node.position().y, 30.0 / 9, 1e-9);
    stepFrames(4);
    EXPECT_NEAR(node.position().y, 30, 1e-9);
    EXPECT_EQ(node.runningActions(), 0u);
}

TEST_F(ActionTiming, ForeverKeepsAThirteenSecondPeriodForTenMinutes) {
    std::vector<std::uint64_t> ticks;
    addNode().run(
        act::forever(act::sequence(act::wait(13), act::call([&] { ticks.push_back(frame()); }))));
    // Ten minutes at 60 frames a second, or 36000 frames.
    stepFrames(10 * 60 * 60);
    ASSERT_EQ(ticks.size(), 46u);  // 600 / 13
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        // Cycle k ends on frame 780 × k exactly. If the loop lost its leftover time or let
        // rounding build up, later cycles would slip by a frame.
        EXPECT_EQ(ticks[k], 780 * (k + 1)) << "cycle " << k + 1;
    }
}

TEST_F(ActionTiming, ForeverCatchesUpEveryCycleInOneLongStep) {
    Node& node = addNode();
    int cycles = 0;
    auto loop = act::forever(act::sequence(act::wait(13), act::call([&] { ++cycles; })));
    // Started and stepped by hand, without the runner, so that one step can be far longer than a
    // frame. step() returns false while the action has more to do.
    loop->start(node);
    EXPECT_FALSE(loop->step(600));
    // 46 cycles take 598 s; the other 2 s carry over into the next step.
    EXPECT_EQ(cycles, 46);
    // The total stays half an epsilon short of 650 s. Cycles 47 to 49 end at 611, 624 and 637 s,
    // and the fiftieth must still count as complete.
    EXPECT_FALSE(loop->step(650 - 600 - kTimeEpsilon / 2));  // 650 = 50 × 13, within epsilon
    EXPECT_EQ(cycles, 50);
}

struct RepeatCase {
    unsigned times;
    int framesRun;
    int expectedCycles;
    bool stillRunning;
};

class RepeatCounts : public ActionStage, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatCounts, CyclesOfAWaitAndACallback) {
    const RepeatCase c = GetParam();
    Node& node = addNode();
    int cycles = 0;
    node.run(act::repeat(act::sequence(act::wait(0.1), act::call([&] { ++cycles; })), c.times));
    // For 3 repeats, cycles end on frames 6, 12 and 18: after 17 frames two are done and the
    // action still runs, after 18 it is over, and further frames add nothing.
    stepFrames(c.framesRun);
    EXPECT_EQ(cycles, c.expectedCycles);
    EXPECT_EQ(node.runningActions(), c.stillRunning ? 1u : 0u);
}

// Each cycle takes 6 frames; the largest count runs "for ever" in practice.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatCounts,
                         ::testing::Values(RepeatCase{3, 17, 2, true}, RepeatCase{3, 18, 3, false},
                                           RepeatCase{3, 60, 3, false},
                                           RepeatCase{UINT_MAX, 600, 100, true}));

TEST_F(ActionTiming, InstantCyclesRunOncePerFrame) {
    // An endless loop of something that takes no time must not hang the frame.
    Node& node = addNode();
    int forever = 0;
    int repeated = 0;
    // Cycles that take time are caught up within one step, but a cycle of no length would never
    // use the frame up, so it is held to one per frame. The huge repeat count needs the same
    // limit.
    node.run(act::forever(act::call([&] { ++forever; })));
    node.run(act::repeat(act::call([&] { ++repeated; }), UINT_MAX));
    stepFrames(5);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(repeated, 5);
    EXPECT_EQ(node.runningActions(), 2u);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestPart) {
    Node& node = addNode();
    std::uint64_t endedOn = 0;
    node.run(act::sequence(act::spawn(act::moveBy(0.1, {60, 0}), act::scaleTo(0.2, 2)),
                           act::call([&] { endedOn = frame(); })));
    stepFrames(6);
    EXPECT_NEAR(node.position().x, 60, 1e-9);
    // The scale is halfway from 1 to 2 when the shorter move ends.
    EXPECT_NEAR(node.scaleX(), 1.5, 1e-9);
    stepFrames(6);
    EXPECT_EQ(endedOn, 12u);
    // The finished move must add nothing while the scale runs on for its last 6 frames.
    EXPECT_NEAR(node.position().x, 60, 1e-9);
    EXPECT_NEAR(node.scaleX(), 2, 1e-9);
}

// ---- a duration that makes no sense ----

class BadDuration : public ActionStage, public ::testing::WithParamInterface<double> {};

TEST_P(BadDuration, TakesNoTimeAndIsReportedOnceNamingTheNode) {
    Node& node = addNode({5, 5});
    node.setName("bar");
    std::uint64_t waitedUntil = 0;
    int cycles = 0;
    // Three actions get the bad duration: a plain wait, a tween and a wait inside a loop. Each
    // must be reported once, however often it is run.
    node.run(act::sequence(act::wait(GetParam()), act::call([&] { waitedUntil = frame(); })));
    node.run(act::moveBy(GetParam(), {10, 0}));
    node.run(act::forever(act::sequence(act::wait(GetParam()), act::call([&] { ++cycles; }))));
    stepFrames(4);

    EXPECT_EQ(waitedUntil, 1u) << "the wait is over at once, like a wait of 0";
    EXPECT_EQ(node.position(), (Vec2{15, 5})) << "the move lands at once and stays finite";
    EXPECT_EQ(cycles, 4) << "an endless loop of it runs a cycle a frame";
    const auto& errors = stage.platform().errors;
    ASSERT_EQ(errors.size(), 3u) << "one line per action given the bad duration, not per cycle";
    for (const std::string& line : errors) {
        EXPECT_THAT(line, ::testing::HasSubstr("\"bar\""));
        EXPECT_THAT(line, ::testing::HasSubstr("negative or undefined duration"));
    }
}

TEST_P(BadDuration, AnEasedTweenOfItIsReportedToo) {
    Node& node = addNode();
    node.setName("pulse");
    // The tween is wrapped by the easing, so this checks that the report still gets out and still
    // names the node.
    node.run(act::cubicInOut(act::scaleTo(GetParam(), 2)));
    stepFrames(2);
    EXPECT_EQ(node.scaleX(), 2) << "the eased scale lands at once";
    const auto& errors = stage.platform().errors;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("\"pulse\""));
}

// NaN needs its own case because comparisons such as `< 0` are false for it.
INSTANTIATE_TEST_SUITE_P(NegativeOrNaN, BadDuration, ::testing::Values(-0.1, -1e9, std::nan("")));

TEST_F(ActionTiming, AZeroOrEndlessDurationIsNoMistake) {
    Node& node = addNode();
    node.run(act::wait(0));
    // Infinity is a valid way to wait without end, unlike the values above. The wait of 0 is gone
    // after the first frame, which leaves this one running.
    node.run(act::wait(INFINITY));
    stepFrames(3);
    EXPECT_TRUE(stage.platform().errors.empty());
    EXPECT_EQ(node.runningActions(), 1u) << "an endless wait never ends";
}

}  // namespace
}  // namespace engine::testing
