// Running actions on nodes: what a callback may do to its own node and the others, when new
// actions begin, and how nodes come and go from the runner.
#include <climits>
#include <memory>
#include <string>

#include "core/EngineInternals.hpp"
#include "engine/action/ActionStage.hpp"
#include "engine/action/Actions.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine::testing {
namespace {

using ActionRunnerTest = ActionStage;

// Where the sequence with the stopping callback sits: on its own or nested in other actions.
struct StopCase {
    const char* name;
    // Takes over the sequence and returns the action to run in its place. A plain function pointer
    // is enough because the lambdas below capture nothing.
    ActionPtr (*wrap)(ActionPtr sequence);
};

class StopFromACallback : public ActionStage, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopFromACallback, EndsTheSequenceAndEveryOtherActionOfTheNode) {
    Node& node = addNode();
    // A node here cannot have 99 actions, so the value shows a callback that did not run.
    std::size_t runningInCallback = 99;
    node.run(act::forever(act::rotateBy(1, 60)));
    // The callback comes at 0.09 s, inside frame 6: the rest of that frame must not reach
    // the move after it.
    node.run(GetParam().wrap(act::sequence(act::moveBy(0.09, {10, 0}), act::call([&] {
                                               // The count read right after the stop must be 0,
                                               // although the sequence that made the call is still
                                               // in the middle of its own step.
                                               node.stopAllActions();
                                               runningInCallback = node.runningActions();
                                           }),
                                           act::moveBy(0.1, {10, 0}))));
    stepFrames(6);
    EXPECT_EQ(runningInCallback, 0u);
    // The rotation makes 1 degree a frame and was run first, so it has already taken its turn in
    // frame 6 when the callback stops it: 6 degrees in all.
    const double turned = node.rotation();
    EXPECT_NEAR(turned, 6, 1e-9);
    stepFrames(12);
    // Only the first move has run, giving 10. Had the second one started, or a loop begun another
    // round, x would have passed 10.
    EXPECT_NEAR(node.position().x, 10, 1e-9) << "the step after the callback never ran";
    EXPECT_EQ(node.rotation(), turned);
    EXPECT_EQ(node.runningActions(), 0u);
    EXPECT_EQ(actionRunner(engine).activeNodes(), 0u);
}

// The wrappers put the stopped sequence below parents that would otherwise go on: a following
// wait, a new round, a parallel wait, or an eased repeat. The stop has to reach through each of
// them.
INSTANTIATE_TEST_SUITE_P(
    Nesting, StopFromACallback,
    ::testing::Values(
        StopCase{"alone", [](ActionPtr s) { return s; }},
        StopCase{"inSequence",
                 [](ActionPtr s) { return act::sequence(std::move(s), act::wait(1)); }},
        StopCase{"inForever", [](ActionPtr s) { return act::forever(std::move(s)); }},
        StopCase{"inSpawn", [](ActionPtr s) { return act::spawn(std::move(s), act::wait(1)); }},
        StopCase{"inEasedRepeat",
                 [](ActionPtr s) { return act::repeat(act::cubicInOut(std::move(s)), 5); }}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

// The callback comes in frame 3, at 0.05 s, and destroys the node whose sequence is still being
// stepped. Its neighbours were enrolled before and after it, so the test shows that the runner
// neither skips nor repeats a node when one vanishes during its pass.
TEST_F(ActionRunnerTest, ACallbackThatDestroysItsNodeLeavesTheOthersRunning) {
    Node& before = addNode();
    Node& doomed = addNode();
    Node& after = addNode();
    before.run(act::moveBy(0.1, {60, 0}));
    doomed.run(act::sequence(act::wait(0.05), act::call([&] { doomed.removeFromParent(); }),
                             act::moveBy(0.1, {10, 0})));
    after.run(act::moveBy(0.1, {60, 0}));
    stepFrames(3);
    EXPECT_EQ(root->children().size(), 2u);
    // Half of a 0.1 s move is 3 frames of 10 points each.
    EXPECT_NEAR(before.position().x, 30, 1e-9);
    EXPECT_NEAR(after.position().x, 30, 1e-9) << "a node behind the destroyed one ran too";
    stepFrames(3);
    EXPECT_EQ(actionRunner(engine).activeNodes(), 0u);
}

// Here the dying node has one action already stepped in this frame and one still waiting for its
// turn, so the runner must not go on to the third action after the second has destroyed the node.
TEST_F(ActionRunnerTest, ANodeWithSeveralActionsMayBeDestroyedFromTheMiddleOne) {
    Node& doomed = addNode();
    Node& after = addNode();
    std::size_t runningInCallback = 99;
    doomed.run(act::forever(act::moveBy(1, {60, 0})));
    doomed.run(act::sequence(act::wait(0.05), act::call([&] {
                                 runningInCallback = doomed.runningActions();
                                 doomed.removeFromParent();
                             }),
                             act::moveBy(0.1, {10, 0})));
    doomed.run(act::forever(act::rotateBy(1, 60)));
    after.run(act::moveBy(0.1, {60, 0}));
    stepFrames(3);
    EXPECT_EQ(runningInCallback, 3u) << "the action in its step counts once";
    ASSERT_EQ(root->children().size(), 1u);
    EXPECT_NEAR(after.position().x, 30, 1e-9);
    // Only `after` is left, with 3 of its 6 frames still to go.
    EXPECT_EQ(actionRunner(engine).activeNodes(), 1u);
    stepFrames(3);
    EXPECT_EQ(actionRunner(engine).activeNodes(), 0u);
}

// One action of a node stops another of the same node in the same frame: stopped before
// its turn it does not move that frame; stopped after its turn it keeps that frame's move.
struct SameNodeStop {
    const char* name;
    bool stopperFirst;
    // The victim's x after 6 frames at 1 point a frame: the stop comes in frame 3, so 2 if that
    // frame's step was still ahead and 3 if it was already done.
    double movedTo;
};

class StopBySibling : public ActionStage, public ::testing::WithParamInterface<SameNodeStop> {};

TEST_P(StopBySibling, EndsTheOtherActionAndKeepsTheStopper) {
    Node& node = addNode();
    // The callback captures this variable by reference, since with the stopper first the victim is
    // run only afterwards. It is set well before the callback reads it in frame 3.
    Action* victim = nullptr;
    auto stopper = [&] {
        return act::sequence(act::wait(0.05), act::call([&] { node.stopAction(victim); }),
                             act::rotateBy(1, 60));
    };
    if (GetParam().stopperFirst) {
        node.run(stopper());
        victim = node.run(act::forever(act::moveBy(1, {60, 0})));
    } else {
        victim = node.run(act::forever(act::moveBy(1, {60, 0})));
        node.run(stopper());
    }
    stepFrames(3);
    EXPECT_EQ(node.runningActions(), 1u);
    stepFrames(3);
    EXPECT_NEAR(node.position().x, GetParam().movedTo, 1e-9);
    // The wait uses up exactly the first 3 frames, so the rotation gets frames 4 to 6 at 1 degree
    // each.
    EXPECT_NEAR(node.rotation(), 3, 1e-9) << "the stopper runs on";
    EXPECT_EQ(node.runningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Order, StopBySibling,
                         ::testing::Values(SameNodeStop{"stopperFirst", true, 2},
                                           SameNodeStop{"stopperLast", false, 3}),
                         [](const ::testing::TestParamInfo<SameNodeStop>& p) {
                             return std::string(p.param.name);
                         });

// The call is the first step of the sequence, so everything happens in frame 1. The child loses
// itself through its parent while its action runs, and the victim goes while it is still due in
// the same pass. The second frame shows that neither is stepped again.
TEST_F(ActionRunnerTest, ACallbackMayDestroyTheParentOfItsNodeOrANodeNotYetStepped) {
    Node& parent = addNode();
    Node* child = parent.addChild(std::make_unique<Node>(engine));
    Node& victim = addNode();
    child->run(act::sequence(act::call([&] {
                                 victim.removeFromParent();
                                 parent.removeFromParent();
                             }),
                             act::moveBy(1, {10, 0})));
    victim.run(act::forever(act::moveBy(1, {60, 0})));  // stepped after `child`
    stepFrames(2);
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(actionRunner(engine).activeNodes(), 0u);
}

// Whether a node's turn is past, current or still to come, a new action must start at the same
// time. Otherwise `after` would move one frame earlier than `before`.
TEST_F(ActionRunnerTest, AnActionRunFromACallbackBeginsWithTheNextFrame) {
    // Nodes stepped before and after the one whose callback runs the new actions.
    Node& before = addNode();
    Node& node = addNode();
    Node& after = addNode();
    // The long waits keep both neighbours enrolled, so that they really are stepped on either side
    // of `node` when the callback comes.
    before.run(act::wait(10));
    node.run(act::sequence(act::wait(0.1), act::call([&] {
                               for (Node* each : {&before, &node, &after}) {
                                   each->run(act::moveBy(0.1, {60, 0}));
                               }
                           })));
    after.run(act::wait(10));
    // The wait of 0.1 s ends in frame 6, so the callback runs in the last of these frames and the
    // new moves have not begun.
    stepFrames(6);
    for (Node* each : {&before, &node, &after}) {
        EXPECT_EQ(each->position().x, 0);
    }
    // The sequence has ended with its callback, which leaves just the new move.
    EXPECT_EQ(node.runningActions(), 1u);
    stepFrames(1);
    for (Node* each : {&before, &node, &after}) {
        EXPECT_NEAR(each->position().x, 10, 1e-9);
    }
    // With the frame above this makes the 6 frames of the move: 60 points, after which it has
    // ended.
    stepFrames(5);
    EXPECT_NEAR(node.position().x, 60, 1e-9);
    EXPECT_EQ(node.runningActions(), 0u);
}

// A node's only action runs on while its callback gives the node a timeline and another action:
// the timeline plays from that frame, the action from the next.
TEST_F(ActionRunnerTest, AnEndlessActionsCallbackMayGiveItsNodeATimelineAndAnAction) {
    Node& node = addNode();
    auto data = std::make_shared<TimelineData>();
    data->length = 120;
    data->animations = {{"walk", 0, 119}};
    Timeline* timeline = nullptr;
    node.run(act::forever(act::sequence(act::wait(0.1), act::call([&] {
                                            // Later rounds of the loop find the timeline set and
                                            // leave the node as it is.
                                            if (timeline) {
                                                return;
                                            }
                                            timeline = node.runTimeline(
                                                std::make_unique<Timeline>(engine, data));
                                            timeline->play("walk", false);
                                            node.run(act::moveBy(0.1, {60, 0}));
                                        }))));
    stepFrames(6);
    ASSERT_NE(timeline, nullptr);
    // The timeline has advanced by one in the frame of the callback, while the move still stands
    // at 0.
    EXPECT_EQ(timeline->currentFrame(), 1);
    EXPECT_EQ(node.position().x, 0);
    stepFrames(1);
    EXPECT_EQ(timeline->currentFrame(), 2);
    EXPECT_NEAR(node.position().x, 10, 1e-9);
    // The endless action and the new move count, the timeline does not.
    EXPECT_EQ(node.runningActions(), 2u);
}

// The start value is taken when run() is called, at scale 2, so half the way to 1 is 1.5. Read at
// the first frame, it would start from 4 and give 2.5. The scale set in between is simply
// overwritten.
TEST_F(ActionRunnerTest, AnActionReadsItsNodeWhenRunNotAtItsFirstFrame) {
    Node& node = addNode();
    node.setScale(2);
    node.run(act::scaleTo(0.1, 1));
    node.setScale(4);
    stepFrames(3);
    EXPECT_NEAR(node.scaleX(), 1.5, 1e-9);
}

TEST_F(ActionRunnerTest, StopActionEndsOnlyThatAction) {
    Node& node = addNode();
    Action* sideways = node.run(act::moveBy(0.1, {60, 0}));
    node.run(act::moveBy(0.1, {0, 60}));
    stepFrames(3);
    // Half of the sideways move is done and stays: x remains 30 while the other move goes on to
    // its full 60.
    node.stopAction(sideways);
    EXPECT_EQ(node.runningActions(), 1u);
    stepFrames(3);
    EXPECT_NEAR(node.position().x, 30, 1e-9);
    EXPECT_NEAR(node.position().y, 60, 1e-9);
}

TEST_F(ActionRunnerTest, AnActionMayStopItselfFromItsOwnCallback) {
    Node& node = addNode();
    int calls = 0;
    Action* loop = nullptr;
    // run() returns before a frame is stepped, so `loop` is set by the time the callback first
    // reads it in frame 6. It names the outer endless action, which is stopped from deep inside
    // its own step.
    loop = node.run(act::forever(act::sequence(act::wait(0.1), act::call([&] {
                                                   ++calls;
                                                   node.stopAction(loop);
                                               }))));
    // 30 frames are 0.5 s, long enough for several more rounds if the stop had not ended the loop.
    stepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node.runningActions(), 0u);
}

TEST_F(ActionRunnerTest, NodesLeaveTheRunnerWhenTheirActionsEndOrTheyDie) {
    Node& brief = addNode();
    Node& endless = addNode();
    brief.run(act::wait(0.1));
    endless.run(act::forever(act::wait(1)));
    // Both nodes are enrolled by run() itself, before any frame has been stepped.
    EXPECT_EQ(actionRunner(engine).activeNodes(), 2u);
    stepFrames(6);
    EXPECT_EQ(actionRunner(engine).activeNodes(), 1u);
    // Removal between frames takes effect at once: the count is 0 without another step, and the
    // frame after it checks that the runner no longer reaches for the destroyed node.
    endless.removeFromParent();
    EXPECT_EQ(actionRunner(engine).activeNodes(), 0u);
    stepFrames(1);
}

TEST_F(ActionRunnerTest, StopAllActionsOutsideAFrameDropsThemAtOnce) {
    Node& node = addNode();
    node.run(act::forever(act::moveBy(1, {60, 0})));
    // The largest count an unsigned int can hold takes the repeat to its limit, and it cannot run
    // out within the test.
    node.run(act::repeat(act::scaleTo(1, 2), UINT_MAX));
    stepFrames(1);
    node.stopAllActions();
    // Between frames no action is in the middle of a step, so the list is empty and the node out
    // of the runner before the next frame.
    EXPECT_EQ(node.runningActions(), 0u);
    EXPECT_EQ(actionRunner(engine).activeNodes(), 0u);
    const Vec2 stoppedAt = node.position();
    stepFrames(10);
    EXPECT_EQ(node.position(), stoppedAt);
}

// A timeline is not an action, yet stopping all actions also pauses it. The node keeps it and it
// holds its frame, so it can be resumed later.
TEST_F(ActionRunnerTest, TheRunnerPlaysATimelineAndStopAllActionsPausesIt) {
    Node& node = addNode();
    auto data = std::make_shared<TimelineData>();
    data->length = 120;
    data->animations = {{"walk", 0, 119}};
    Timeline* timeline = node.runTimeline(std::make_unique<Timeline>(engine, data));
    timeline->play("walk", false);
    stepFrames(10);
    EXPECT_EQ(timeline->currentFrame(), 10);
    node.stopAllActions();
    EXPECT_FALSE(timeline->playing());
    stepFrames(10);
    EXPECT_EQ(node.timeline(), timeline) << "the timeline is kept";
    EXPECT_EQ(timeline->currentFrame(), 10);
    // Resuming needs no second runTimeline(): the next 5 frames move it from 10 to 15.
    timeline->playFrom(10);
    stepFrames(5);
    EXPECT_EQ(timeline->currentFrame(), 15) << "the node is still enrolled";
}

}  // namespace
}  // namespace engine::testing
