// The cost of one frame in which 10,000 actions run: eased moves and scales inside repeating
// sequences on 2,500 nodes. Also counts heap allocations per frame, which should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "action/ActionRunner.hpp"
#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "support/BenchPlatform.hpp"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// The pair is replaced together (malloc under new, free under delete), which GCC cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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

void BM_FrameWithTenThousandActions(benchmark::State& state) {
    BenchPlatform platform("actions-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    auto root = std::make_unique<Node>(engine);
    for (int i = 0; i < 2500; ++i) {
        runBusyTweens(*root->addChild(std::make_unique<Node>(engine)));
    }
    for (int i = 0; i < 120; ++i) {
        engine.stepFrame();  // past the first cycles, so every kind of step has run once
    }
    const long before = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.stepFrame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["nodes"] = static_cast<double>(engine.actions().activeNodes());
}
BENCHMARK(BM_FrameWithTenThousandActions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
