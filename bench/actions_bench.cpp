// The cost of one frame of running actions: 10,000 of the game's eased moves and scales, four
// to a node; 1,000 nodes each running one of the game's kinds of actions; 10,000 eased moves,
// one to a node, against a bare loop computing the same motion; the game's shake, one to each
// of 10,000 nodes. Also counts heap allocations per frame, which should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "support/AllocationCounter.hpp"
#include "support/BenchPlatform.hpp"

namespace {

using namespace engine;

// Four endless tweens of the kinds the game runs: two shakes and two scale pulses.
void runBusyTweens(Node& node) {
    node.run(act::forever(act::exponentialInOut(
        act::sequence(act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10})))));
    node.run(act::forever(
        act::cubicInOut(act::sequence(act::moveBy(0.7, {6, 0}), act::moveBy(0.7, {-6, 0})))));
    node.run(act::forever(act::bounceInOut(act::sequence(act::wait(0.3), act::scaleTo(0.3, 1.1),
                                                         act::wait(0.3), act::scaleTo(0.3, 1.0)))));
    node.run(act::repeat(act::sequence(act::cubicIn(act::scaleTo(0.4, 0.9)),
                                       act::cubicInOut(act::scaleTo(0.4, 1.0))),
                         UINT_MAX));
}

// One of the game's kinds of endless actions, the `kind`th: a shake, a bounced pulse, a stage
// script (waits and calls, for ever), a frame animation (which only keeps time on a node that
// is no sprite) and an eased breath of scale.
void runGameKind(Node& node, int kind, int& calls) {
    switch (kind % 5) {
        case 0:
            node.run(act::forever(act::exponentialInOut(
                act::sequence(act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10})))));
            break;
        case 1:
            node.run(act::forever(act::bounceInOut(act::sequence(
                act::wait(0.3), act::scaleTo(0.3, 1.1), act::wait(0.3), act::scaleTo(0.3, 1.0)))));
            break;
        case 2:
            node.run(act::forever(act::sequence(act::wait(0.7), act::call([&calls] { ++calls; }),
                                                act::wait(1.3), act::call([&calls] { ++calls; }))));
            break;
        case 3:
            node.run(act::repeat(act::frames({"a.png", "b.png", "c.png"}, 0.1), UINT_MAX));
            break;
        default:
            node.run(act::forever(act::sequence(act::cubicInOut(act::scaleTo(0.8, 1.05)),
                                                act::cubicInOut(act::scaleTo(0.8, 1.0)))));
            break;
    }
}

// Steps the engine past the first cycles (so that every kind of step has run once), then once
// per benchmark iteration, counting the heap allocations per frame.
void measureFrames(benchmark::State& state, Engine& engine) {
    for (int i = 0; i < 120; ++i) {
        engine.stepFrame();
    }
    const long before = heapAllocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.stepFrame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(heapAllocations.load() - before) / static_cast<double>(frames);
}

void BM_FrameWithTenThousandActions(benchmark::State& state) {
    BenchPlatform platform("actions-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    auto root = std::make_unique<Node>(engine);
    for (int i = 0; i < 2500; ++i) {
        runBusyTweens(*root->addChild(std::make_unique<Node>(engine)));
    }
    measureFrames(state, engine);
}
BENCHMARK(BM_FrameWithTenThousandActions)->Unit(benchmark::kMillisecond);

// `acting` nodes with one of the game's kinds of actions each, in turn, and `dancing` nodes
// playing a looping timeline of two seconds.
void measureGameFrame(benchmark::State& state, int acting, int dancing) {
    BenchPlatform platform("actions-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    auto root = std::make_unique<Node>(engine);
    int calls = 0;
    for (int i = 0; i < acting; ++i) {
        runGameKind(*root->addChild(std::make_unique<Node>(engine)), i, calls);
    }
    auto dance = std::make_shared<TimelineData>();
    dance->length = 120;
    dance->animations = {{"dance", 0, 119}};
    for (int i = 0; i < dancing; ++i) {
        Node* dancer = root->addChild(std::make_unique<Node>(engine));
        dancer->runTimeline(std::make_unique<Timeline>(engine, dance))->play("dance", true);
    }
    measureFrames(state, engine);
    benchmark::DoNotOptimize(calls);
}

// The size of the story's heaviest frame (the wedding replaced by a fresh one: 26 nodes
// stepped, 9 of them with actions).
void BM_WeddingSizedFrame(benchmark::State& state) {
    measureGameFrame(state, 10, 16);
}
BENCHMARK(BM_WeddingSizedFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameOfAThousandNodesOfTheGamesKinds(benchmark::State& state) {
    measureGameFrame(state, 1000, 0);
}
BENCHMARK(BM_FrameOfAThousandNodesOfTheGamesKinds)->Unit(benchmark::kMicrosecond);

// The same motion as the cubic moves below, computed by hand and set on the same kind of
// nodes: the floor a frame of actions is measured against.
struct BareMove {
    Node* node = nullptr;
    double elapsed = 0;
};

double cubicInOut(double t) {
    if (t < 0.5) {
        return 4 * t * t * t;
    }
    const double u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

void stepBareMoves(std::vector<BareMove>& moves, double dt) {
    constexpr Vec2 kFar{100, 50};
    for (BareMove& move : moves) {
        move.elapsed = std::fmod(move.elapsed + dt, 1.0);
        const bool out = move.elapsed < 0.5;
        const double eased = cubicInOut((out ? move.elapsed : move.elapsed - 0.5) / 0.5);
        move.node->setPosition(out ? kFar * eased : kFar * (1 - eased));
    }
}

// Nodes in a tree, as the engine's frame would find them.
std::vector<BareMove> bareMovesOn(Node& root, Engine& engine) {
    std::vector<BareMove> moves;
    for (int i = 0; i < 10000; ++i) {
        moves.push_back({root.addChild(std::make_unique<Node>(engine)), 0});
    }
    return moves;
}

void BM_BareLoopOfTenThousandCubicMoves(benchmark::State& state) {
    BenchPlatform platform("actions-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    auto root = std::make_unique<Node>(engine);
    std::vector<BareMove> moves = bareMovesOn(*root, engine);
    for (auto _ : state) {
        stepBareMoves(moves, 1.0 / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoopOfTenThousandCubicMoves)->Unit(benchmark::kMicrosecond);

// 10,000 nodes, each moving (0,0) to (100,50) in 0.5 s and back in 0.5 s with a cubic in-out
// ease, for ever. "x bare loop" is the frame's cost over the bare loop's, timed in this run.
void BM_FrameOfTenThousandCubicMoves(benchmark::State& state) {
    BenchPlatform platform("actions-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    auto root = std::make_unique<Node>(engine);
    for (int i = 0; i < 10000; ++i) {
        root->addChild(std::make_unique<Node>(engine))
            ->run(act::forever(act::sequence(act::cubicInOut(act::moveTo(0.5, {100, 50})),
                                             act::cubicInOut(act::moveTo(0.5, {0, 0})))));
    }
    measureFrames(state, engine);

    // The baseline, timed here so that both figures share the machine's state.
    auto bareRoot = std::make_unique<Node>(engine);
    std::vector<BareMove> moves = bareMovesOn(*bareRoot, engine);
    const auto bareStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
        stepBareMoves(moves, 1.0 / 60);
        benchmark::ClobberMemory();
    }
    const double bare =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count() / 2000;
    const auto frameStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
        engine.stepFrame();
    }
    const double frame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count() / 2000;
    state.counters["x bare loop"] = frame / bare;
}
BENCHMARK(BM_FrameOfTenThousandCubicMoves)->Unit(benchmark::kMillisecond);

// 10,000 nodes each running the game's endless shake alone: an ease around a sequence of two
// moves, for ever. It runs last, so that the others meet the heap as they always have.
void BM_FrameOfTenThousandShakes(benchmark::State& state) {
    BenchPlatform platform("actions-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    auto root = std::make_unique<Node>(engine);
    for (int i = 0; i < 10000; ++i) {
        root->addChild(std::make_unique<Node>(engine))
            ->run(act::forever(act::exponentialInOut(
                act::sequence(act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10})))));
    }
    measureFrames(state, engine);
}
BENCHMARK(BM_FrameOfTenThousandShakes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
