// Ten minutes of game time in a scene with the loops and timers an activity keeps running:
// a voice loop, a star loop, shaking hint hands, throbbing buttons and the unlock poll.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Scheduler.hpp"
#include "support/BenchPlatform.hpp"

namespace {

using namespace engine;

// The scene's callbacks hold a reference to this, so it must outlive the last stepped frame.
struct Counters {
    long voices = 0;
    long stars = 0;
    long polls = 0;
};

void buildBusyScene(Engine& engine, Counters& counters) {
    auto scene = Scene::create(engine, {.sceneClass = "BenchScene"});
    Scene& stage = *scene;
    // One round lasts 1 + 2 + 10 = 13 s and counts a voice 3 s in, so ten minutes give about 46.
    stage.run(
        act::forever(act::sequence(act::wait(1), act::call([] {}), act::wait(2),
                                   act::call([&counters] { ++counters.voices; }), act::wait(10))));
    stage.run(
        act::forever(act::sequence(act::call([&counters] { ++counters.stars; }), act::wait(3))));
    // The two moves cancel out, so a hand ends each one-second round where it began and never
    // drifts.
    for (int i = 0; i < 3; ++i) {
        Node* hand = stage.addChild(std::make_unique<Node>(engine));
        hand->run(act::forever(act::exponentialInOut(
            act::sequence(act::moveBy(0.5, {0, -15}), act::moveBy(0.5, {0, 15})))));
    }
    // A round takes 4 × 0.3 = 1.2 s and ends at scale 1.0, ready for the next.
    for (int i = 0; i < 4; ++i) {
        Node* button = stage.addChild(std::make_unique<Node>(engine));
        button->run(act::forever(act::bounceInOut(act::sequence(
            act::wait(0.3), act::scaleTo(0.3, 1.1), act::wait(0.3), act::scaleTo(0.3, 1.0)))));
    }
    engine.scheduler().every(stage, "collectDataKey", 0.3,
                             [&counters](double) { ++counters.polls; });
    // The pointer is given up here, which is why the code above works through the stage reference.
    engine.director().runFirst(std::move(scene));
}

void BM_TenMinutesOfGameTime(benchmark::State& state) {
    BenchPlatform platform("game-time-bench");
    Engine engine(platform, {.packageRoot = ORVELLE_PACKAGE_DIR});
    Counters counters;
    buildBusyScene(engine, counters);
    for (auto _ : state) {
        // 36,000 frames, ten minutes at 60 a second. The engine is not rebuilt between iterations,
        // so each one carries on from where the last stopped.
        for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
            engine.stepFrame();
        }
    }
    benchmark::DoNotOptimize(counters);
    // The counter adds up over all iterations, hence the division; a poll every 0.3 s should give
    // about 2,000 a run, a quick check that the timer really ran.
    state.counters["polls/run"] =
        static_cast<double>(counters.polls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenMinutesOfGameTime)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
