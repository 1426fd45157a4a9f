// A node's only action, when it is a looping sequence in the middle of a tween, is stepped by
// the runner from a frame state the sequence lends it. These tests hold such a node against a
// twin that runs the same loop beside a long wait, so that the runner steps its sequence
// itself, and require the same values, bit for bit, frame after frame.
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "action/ActionRunner.hpp"
#include "engine/action/ActionStage.hpp"
#include "engine/action/Actions.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine::testing {
namespace {

// Everything a tween may change on a node.
void expectSameState(const Node& lent, const Node& twin, int frame) {
    EXPECT_EQ(lent.position(), twin.position()) << "frame " << frame;
    EXPECT_EQ(lent.scaleX(), twin.scaleX()) << "frame " << frame;
    EXPECT_EQ(lent.scaleY(), twin.scaleY()) << "frame " << frame;
    EXPECT_EQ(lent.rotation(), twin.rotation()) << "frame " << frame;
    EXPECT_EQ(lent.opacity(), twin.opacity()) << "frame " << frame;
    EXPECT_EQ(lent.color(), twin.color()) << "frame " << frame;
}

// The frame of actions the benchmarks measure: an eased move out and back, for ever.
ActionPtr easedMoves() {
    return act::forever(act::sequence(act::cubicInOut(act::moveTo(0.5, {100, 50})),
                                      act::cubicInOut(act::moveTo(0.5, {0, 0}))));
}

// The game's endless shake: an ease around the whole cycle, so a forever keeps the clock.
ActionPtr easedShake() {
    return act::forever(act::exponentialInOut(
        act::sequence(act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10}))));
}

class LentLoop : public ActionStage {
  protected:
    // The loop on `lent` alone, and on `twin` beside a wait that outlasts the test.
    void runOnBoth(const std::function<ActionPtr()>& loop) {
        lentLoop = lent.run(loop());
        twinLoop = twin.run(loop());
        twin.run(act::wait(1e6));
    }

    void stepBoth(int frames) {
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            expectSameState(lent, twin, static_cast<int>(frame()));
            everLent = everLent || lentStates() > 0;
        }
    }
    std::size_t lentStates() const { return engine.actions().lentStates(); }

    Node& lent = addNode({40, 30});
    Node& twin = addNode({40, 30});
    Action* lentLoop = nullptr;
    Action* twinLoop = nullptr;
    bool everLent = false;
};

struct LoopCase {
    const char* name;
    ActionPtr (*make)();
    bool lends = true;
};

class LentLoops : public LentLoop, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LentLoops, ShowWhatTheLoopShows) {
    runOnBoth(GetParam().make);
    stepBoth(240);  // several cycles, each step's end and each cycle's end among them
    EXPECT_EQ(everLent, GetParam().lends);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LentLoops,
    ::testing::Values(
        LoopCase{"easedMoves", easedMoves},
        LoopCase{"movesBy",
                 [] {
                     return act::forever(
                         act::sequence(act::moveBy(0.3, {7, -3}), act::moveBy(0.45, {-7, 3})));
                 }},
        LoopCase{"scalesWithWaits",
                 [] {
                     // A wait lends nothing: the sequence steps itself then.
                     return act::forever(act::sequence(
                         act::bounceInOut(act::scaleTo(0.3, 1.1, 0.9)), act::wait(0.2),
                         act::cubicIn(act::scaleTo(0.3, 1)), act::wait(0.1)));
                 }},
        LoopCase{"fadeAndTint",
                 [] {
                     return act::forever(act::sequence(act::fadeTo(0.4, 40),
                                                       act::tintTo(0.25, {200, 10, 90}),
                                                       act::exponentialInOut(act::fadeTo(0.4, 255)),
                                                       act::tintTo(0.25, {255, 255, 255})));
                 }},
        LoopCase{"turns",
                 [] {
                     return act::forever(act::sequence(
                         act::exponentialInOut(act::rotateBy(0.35, 30)), act::rotateTo(0.35, -10)));
                 }},
        LoopCase{"easedShake",
                 [] {
                     return act::forever(act::exponentialInOut(
                         act::sequence(act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10}))));
                 }},
        LoopCase{"bouncedPulse",
                 [] {
                     // The bounce takes the cycle's time back now and then.
                     return act::forever(
                         act::bounceInOut(act::sequence(act::wait(0.3), act::scaleTo(0.3, 1.1),
                                                        act::wait(0.3), act::scaleTo(0.3, 1.0))));
                 }},
        LoopCase{"twoEases",
                 [] {
                     return act::forever(act::cubicIn(act::bounceInOut(
                         act::sequence(act::moveBy(0.3, {7, -3}), act::moveBy(0.3, {-7, 3})))));
                 },
                 false},
        LoopCase{"loneTween",
                 [] {
                     return act::forever(act::cubicInOut(act::moveBy(0.4, {5, 5})));
                 },
                 false},
        LoopCase{"oddLengths",
                 [] {
                     // Steps that end between frames hand their leftover on.
                     return act::forever(act::sequence(act::moveBy(0.0415, {3, 0}),
                                                       act::moveBy(0.1234, {-3, 1}),
                                                       act::moveBy(0.07, {0, -1})));
                 }}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

// What may happen to the node or its loop while the frame state is lent: each is done to both
// nodes on the same frame, in the middle of a step or just after a step ended.
struct Interruption {
    const char* name;
    void (*apply)(Node& node, Action& loop, Engine& engine);
};

using InterruptionCase = std::tuple<Interruption, int, LoopCase>;

class Interruptions : public LentLoop, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(Interruptions, LeaveTheLoopWhereItWouldBeUnlent) {
    const auto& [interruption, frames, loop] = GetParam();
    runOnBoth(loop.make);
    stepBoth(frames);
    ASSERT_EQ(lentStates(), 1u);
    interruption.apply(lent, *lentLoop, engine);
    interruption.apply(twin, *twinLoop, engine);
    stepBoth(100);
}

std::unique_ptr<Timeline> walk(Engine& engine) {
    auto data = std::make_shared<TimelineData>();
    data->length = 120;
    data->animations = {{"walk", 0, 119}};
    return std::make_unique<Timeline>(engine, data);
}

INSTANTIATE_TEST_SUITE_P(
    MidStepOrJustAfter, Interruptions,
    ::testing::Combine(::testing::Values(Interruption{"stoppedDirectly",
                                                      [](Node&, Action& loop, Engine&) {
                                                          loop.stop();
                                                      }},
                                         Interruption{"stoppedByItsNode",
                                                      [](Node& node, Action& loop, Engine&) {
                                                          node.stopAction(&loop);
                                                      }},
                                         Interruption{"allStopped",
                                                      [](Node& node, Action&, Engine&) {
                                                          node.stopAllActions();
                                                      }},
                                         Interruption{"anotherActionRun",
                                                      [](Node& node, Action&, Engine&) {
                                                          node.run(act::moveBy(0.2, {0, 9}));
                                                      }},
                                         Interruption{"aTimelineGiven",
                                                      [](Node& node, Action&, Engine& engine) {
                                                          node.runTimeline(walk(engine))
                                                              ->play("walk", false);
                                                      }},
                                         Interruption{"movedByHand",
                                                      [](Node& node, Action&, Engine&) {
                                                          node.setPosition({-5, 5});
                                                      }}),
                       ::testing::Values(10, 30, 31),
                       ::testing::Values(LoopCase{"easedMoves", easedMoves},
                                         LoopCase{"easedShake", easedShake})),
    [](const ::testing::TestParamInfo<InterruptionCase>& p) {
        return std::string(std::get<2>(p.param).name) + "_" + std::get<0>(p.param).name +
               "AtFrame" + std::to_string(std::get<1>(p.param));
    });

TEST_F(LentLoop, ACloneTakenWhileLentStartsFromTheBeginning) {
    runOnBoth(easedMoves);
    stepBoth(10);
    ASSERT_EQ(lentStates(), 1u);
    Node& fromLent = addNode({40, 30});
    Node& fresh = addNode({40, 30});
    fromLent.run(lentLoop->clone());
    fresh.run(easedMoves());
    for (int i = 0; i < 100; ++i) {
        stepFrames(1);
        expectSameState(fromLent, fresh, i);
        expectSameState(lent, twin, i);
    }
}

TEST_F(LentLoop, ANodeMayDieWhileItsLoopIsLent) {
    runOnBoth(easedMoves);
    stepBoth(10);
    ASSERT_EQ(lentStates(), 1u);
    lent.removeFromParent();
    EXPECT_EQ(lentStates(), 0u);
    EXPECT_EQ(engine.actions().activeNodes(), 1u);
    // The next node to lend takes the place it left and steps as its twin does.
    Node& next = addNode({40, 30});
    Node& nextTwin = addNode({40, 30});
    next.run(easedMoves());
    nextTwin.run(easedMoves());
    nextTwin.run(act::wait(1e6));
    for (int i = 0; i < 100; ++i) {
        stepFrames(1);
        expectSameState(next, nextTwin, i);
    }
    EXPECT_EQ(lentStates(), 1u);
}

}  // namespace
}  // namespace engine::testing
