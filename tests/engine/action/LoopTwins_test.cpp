// A looping action run on a node shows, frame after frame and bit for bit, what the same loop
// shows stepped by hand, and what it shows on a twin node that runs a long wait beside it: the
// runner steps each action once a frame by the frame's time, whatever else its node runs.
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "core/EngineInternals.hpp"
#include "engine/action/ActionStage.hpp"
#include "engine/action/Actions.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine::testing {
namespace {

// Everything a tween may change on a node.
void expectSameState(const Node& node, const Node& twin, int frame) {
    EXPECT_EQ(node.position(), twin.position()) << "frame " << frame;
    EXPECT_EQ(node.scaleX(), twin.scaleX()) << "frame " << frame;
    EXPECT_EQ(node.scaleY(), twin.scaleY()) << "frame " << frame;
    EXPECT_EQ(node.rotation(), twin.rotation()) << "frame " << frame;
    EXPECT_EQ(node.opacity(), twin.opacity()) << "frame " << frame;
    EXPECT_EQ(node.color(), twin.color()) << "frame " << frame;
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

class LoopTwins : public ActionStage {
  protected:
    // The loop on `alone` by itself, on `beside` next to a wait that outlasts the test, and
    // started on `byHand` without the runner.
    void runOnAll(const std::function<ActionPtr()>& loop) {
        aloneLoop = alone.run(loop());
        besideLoop = beside.run(loop());
        beside.run(act::wait(1e6));
        handLoop = loop();
        handLoop->start(byHand);
    }

    // Frames of the runner, the hand-stepped loop stepped by as much (until it is let go).
    void stepAll(int frames) {
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            const int at = static_cast<int>(frame());
            expectSameState(alone, beside, at);
            if (handLoop) {
                handLoop->step(engine.frameInterval());
                expectSameState(alone, byHand, at);
            }
        }
    }

    Node& alone = addNode({40, 30});
    Node& beside = addNode({40, 30});
    Node& byHand = addNode({40, 30});
    Action* aloneLoop = nullptr;
    Action* besideLoop = nullptr;
    ActionPtr handLoop;
};

struct LoopCase {
    const char* name;
    ActionPtr (*make)();
};

class Loops : public LoopTwins, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ShowWhatTheLoopShowsByItself) {
    runOnAll(GetParam().make);
    stepAll(240);  // several cycles, each step's end and each cycle's end among them
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Loops,
    ::testing::Values(
        LoopCase{"easedMoves", easedMoves},
        LoopCase{"movesBy",
                 [] {
                     return act::forever(
                         act::sequence(act::moveBy(0.3, {7, -3}), act::moveBy(0.45, {-7, 3})));
                 }},
        LoopCase{"scalesWithWaits",
                 [] {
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
                 }},
        LoopCase{"loneTween",
                 [] {
                     return act::forever(act::cubicInOut(act::moveBy(0.4, {5, 5})));
                 }},
        LoopCase{"oddLengths",
                 [] {
                     // Steps that end between frames hand their leftover on.
                     return act::forever(act::sequence(act::moveBy(0.0415, {3, 0}),
                                                       act::moveBy(0.1234, {-3, 1}),
                                                       act::moveBy(0.07, {0, -1})));
                 }}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

// What may happen to a node or its loop while the loop runs: each is done to both twins on the
// same frame, in the middle of a step or just after a step ended.
struct Interruption {
    const char* name;
    void (*apply)(Node& node, Action& loop, Engine& engine);
};

using InterruptionCase = std::tuple<Interruption, int, LoopCase>;

class Interruptions : public LoopTwins, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(Interruptions, LeaveTheLoopAloneWhereItIsBesideAnother) {
    const auto& [interruption, frames, loop] = GetParam();
    runOnAll(loop.make);
    stepAll(frames);
    handLoop.reset();
    interruption.apply(alone, *aloneLoop, engine);
    interruption.apply(beside, *besideLoop, engine);
    stepAll(100);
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

TEST_F(LoopTwins, ACloneTakenMidLoopStartsFromTheBeginning) {
    runOnAll(easedMoves);
    stepAll(10);
    Node& fromRunning = addNode({40, 30});
    Node& fresh = addNode({40, 30});
    fromRunning.run(aloneLoop->clone());
    fresh.run(easedMoves());
    for (int i = 0; i < 100; ++i) {
        stepAll(1);
        expectSameState(fromRunning, fresh, i);
    }
}

TEST_F(LoopTwins, TheOthersStepOnAsBeforeWhenANodeDiesMidLoop) {
    Node& before = addNode({40, 30});
    before.run(easedShake());
    runOnAll(easedMoves);
    Node& after = addNode({40, 30});
    after.run(easedShake());
    stepAll(10);
    alone.removeFromParent();
    EXPECT_EQ(actionRunner(engine).activeNodes(), 3u);
    // The node enrolled right after the dead one still steps as the hand loop does.
    for (int i = 0; i < 100; ++i) {
        stepFrames(1);
        handLoop->step(engine.frameInterval());
        expectSameState(beside, byHand, i);
        expectSameState(before, after, i);
    }
}

}  // namespace
}  // namespace engine::testing
