// Easing curves, eased actions, and the endless eased loops the game's tweens are made of.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action/ActionStage.hpp"
#include "engine/action/Actions.hpp"

namespace engine::testing {
namespace {

// One sample of a curve: at time fraction t, from 0 to 1, the curve must give expected to within
// 1e-9.
struct CurvePoint {
    const char* name;
    // A plain function pointer, so the free functions in ease can be listed directly; name is kept
    // beside it because a pointer prints nothing useful on failure.
    double (*curve)(double);
    double t;
    double expected;
};

class EaseCurves : public ::testing::TestWithParam<CurvePoint> {};

// The points fall on both sides of each curve's joins. For example, bounceInOut at 0.25 is half of
// 1 - bounceOut(0.5), which is 0.5 · 0.234375 = 0.1171875.
TEST_P(EaseCurves, MatchTheirFormulas) {
    const CurvePoint p = GetParam();
    EXPECT_NEAR(p.curve(p.t), p.expected, 1e-9) << p.name << "(" << p.t << ")";
}

// Values worked out by hand from the formulas (7.5625 bounce with its four segments).
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurves,
    ::testing::Values(CurvePoint{"bounceOut", ease::bounceOut, 0, 0},
                      CurvePoint{"bounceOut", ease::bounceOut, 0.2, 0.3025},
                      CurvePoint{"bounceOut", ease::bounceOut, 0.5, 0.765625},
                      CurvePoint{"bounceOut", ease::bounceOut, 0.8, 0.94},
                      CurvePoint{"bounceOut", ease::bounceOut, 0.95, 0.98453125},
                      CurvePoint{"bounceOut", ease::bounceOut, 1, 1},
                      CurvePoint{"bounceInOut", ease::bounceInOut, 0.25, 0.1171875},
                      CurvePoint{"bounceInOut", ease::bounceInOut, 0.5, 0.5},
                      CurvePoint{"bounceInOut", ease::bounceInOut, 0.75, 0.8828125},
                      CurvePoint{"bounceInOut", ease::bounceInOut, 1, 1},
                      CurvePoint{"exponentialInOut", ease::exponentialInOut, 0, 0},
                      CurvePoint{"exponentialInOut", ease::exponentialInOut, 0.25, 1.0 / 64},
                      CurvePoint{"exponentialInOut", ease::exponentialInOut, 0.5, 0.5},
                      CurvePoint{"exponentialInOut", ease::exponentialInOut, 0.75, 1 - 1.0 / 64},
                      CurvePoint{"exponentialInOut", ease::exponentialInOut, 1, 1},
                      CurvePoint{"cubicIn", ease::cubicIn, 0.5, 0.125},
                      CurvePoint{"cubicIn", ease::cubicIn, 1, 1},
                      CurvePoint{"cubicInOut", ease::cubicInOut, 0.25, 0.0625},
                      CurvePoint{"cubicInOut", ease::cubicInOut, 0.5, 0.5},
                      CurvePoint{"cubicInOut", ease::cubicInOut, 0.75, 0.9375}));

using EasedActions = ActionStage;

TEST_F(EasedActions, AnEaseRetimesTheActionItWraps) {
    Node& node = addNode();
    node.run(act::cubicIn(act::moveBy(1, {100, 0})));
    stepFrames(30);
    EXPECT_NEAR(node.position().x, 12.5, 1e-9);  // 100 · 0.5³
    stepFrames(30);
    EXPECT_NEAR(node.position().x, 100, 1e-9);
    // The action has to leave the node on the same frame that it reaches its end, frame 60 for a
    // tween of 1 s.
    EXPECT_EQ(node.runningActions(), 0u);
}

TEST_F(EasedActions, NestedEasesComposeOuterFirst) {
    // An ease folded into a tween and a second one around it: cubicIn(cubicInOut(t)).
    Node& node = addNode();
    node.run(act::cubicIn(act::cubicInOut(act::moveBy(1, {100, 0}))));
    stepFrames(45);
    // The order shows in the numbers: 45 frames are t = 0.75, cubicIn gives 0.421875 and
    // cubicInOut of that about 0.3003, so x is near 30. The other order would give about 82.4.
    const double outer = ease::cubicIn(0.75);
    EXPECT_NEAR(node.position().x, 100 * ease::cubicInOut(outer), 1e-9);
    stepFrames(15);
    EXPECT_NEAR(node.position().x, 100, 1e-9);
}

// The inner loop never finishes, so the outer one has no end to wait for and must still pass time
// through. A cycle is two moves of 0.25 s, 30 frames together, with the far point at frame 15.
TEST_F(EasedActions, AForeverOfAForeverPlaysOneCycleAtATime) {
    Node& node = addNode();
    node.run(act::forever(
        act::forever(act::sequence(act::moveBy(0.25, {10, 0}), act::moveBy(0.25, {-10, 0})))));
    for (int cycle = 1; cycle <= 5; ++cycle) {
        stepFrames(15);
        ASSERT_NEAR(node.position().x, 10, 1e-9) << "half-way through cycle " << cycle;
        stepFrames(15);
        ASSERT_NEAR(node.position().x, 0, 1e-9) << "end of cycle " << cycle;
    }
    // The node counts the whole nest as one action, and it is still running after five cycles.
    EXPECT_EQ(node.runningActions(), 1u);
}

// The game's endless shake: by (dx, dy) and back, exponentially eased, for ever.
ActionPtr shake(Vec2 by, double seconds) {
    // The ease wraps the whole sequence, so its middle is the turning point: exponentialInOut(0.5)
    // is 0.5, where the first move is complete. One cycle lasts twice the given seconds.
    return act::forever(
        act::exponentialInOut(act::sequence(act::moveBy(seconds, by), act::moveBy(seconds, -by))));
}

// moveBy works from wherever the node stands, so an error left at the end of one cycle would carry
// into the next. Twenty cycles, 1200 frames, give such a drift time to show.
TEST_F(EasedActions, AnEndlessShakeEndsEveryCycleWhereItStarted) {
    Node& node = addNode({899, 512});
    node.run(shake({0, 10}, 0.5));
    for (int cycle = 1; cycle <= 20; ++cycle) {
        stepFrames(30);
        ASSERT_NEAR(node.position().y, 522, 1e-6) << "half-way through cycle " << cycle;
        stepFrames(30);
        ASSERT_NEAR(node.position().y, 512, 1e-6) << "end of cycle " << cycle;
        ASSERT_NEAR(node.position().x, 899, 1e-9);
    }
}

// Both shakes change y on the same frames, so each must add its own share and keep the other's:
// 512 - 15 - 5 = 492 at the turn.
TEST_F(EasedActions, TwoShakesOnOneNodeAddUp) {
    Node& hand = addNode({899, 512});
    hand.run(shake({0, -15}, 0.5));
    hand.run(shake({0, -5}, 0.5));
    double lowest = 512;
    for (int i = 0; i < 30; ++i) {
        stepFrames(1);
        lowest = std::min(lowest, hand.position().y);
    }
    EXPECT_NEAR(hand.position().y, 492, 1e-6);
    EXPECT_NEAR(lowest, 492, 1e-6);
    stepFrames(30);
    EXPECT_NEAR(hand.position().y, 512, 1e-6);
}

TEST_F(EasedActions, ABouncedScalePulseRepeatsForEver) {
    // wait, grow to 1.1, wait, shrink to 1.0 (0.3 s each), bounced as a whole: 72 frames.
    Node& button = addNode();
    button.run(act::forever(act::bounceInOut(act::sequence(
        act::wait(0.3), act::scaleTo(0.3, 1.1), act::wait(0.3), act::scaleTo(0.3, 1.0)))));
    for (int cycle = 1; cycle <= 10; ++cycle) {
        // Both start beyond the range the scale can reach, so the first frame replaces them.
        double smallest = 2, largest = 0;
        for (int i = 0; i < 72; ++i) {
            stepFrames(1);
            smallest = std::min(smallest, button.scaleX());
            largest = std::max(largest, button.scaleX());
            // Frame 36 of 72 is t = 0.5, which the bounce leaves at 0.5: the end of the growing
            // step.
            if (i == 35) {
                ASSERT_NEAR(button.scaleX(), 1.1, 1e-6) << "mid-cycle " << cycle;
            }
        }
        ASSERT_NEAR(button.scaleX(), 1.0, 1e-6) << "end of cycle " << cycle;
        ASSERT_GE(smallest, 1.0 - 1e-9);
        ASSERT_LE(largest, 1.1 + 1e-9);
    }
    EXPECT_EQ(button.runningActions(), 1u);
}

TEST_F(EasedActions, TimeGoingBackwardsShowsTheEarlierStep) {
    // Driven directly, as a bouncing ease drives it: the sequence must undo the later step.
    Node& node = addNode();
    // Declared before the path because the callback holds a reference to it.
    int calls = 0;
    auto path = act::sequence(act::moveTo(1, {100, 0}), act::call([&] { ++calls; }),
                              act::moveTo(1, {100, 100}));
    // The action is not given to the node, so no runner steps it and the test alone chooses the
    // time. The updates take fractions of the 2 s path: 0.75 is 1.5 s, half-way through the second
    // move, and 0.25 is half-way through the first.
    path->start(node);
    path->update(0.75);
    EXPECT_NEAR(node.position().x, 100, 1e-9);
    EXPECT_NEAR(node.position().y, 50, 1e-9);
    path->update(0.25);
    EXPECT_NEAR(node.position().x, 50, 1e-9);
    EXPECT_NEAR(node.position().y, 0, 1e-9);
    // This jump passes the callback's moment a second time, after the step back to 0.25 went
    // behind it.
    path->update(1);
    EXPECT_NEAR(node.position().x, 100, 1e-9);
    EXPECT_NEAR(node.position().y, 100, 1e-9);
    EXPECT_EQ(calls, 1) << "a callback passed twice fires once";
}

}  // namespace
}  // namespace engine::testing
