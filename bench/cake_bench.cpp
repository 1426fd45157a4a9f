// The cake scene: building it with a warm cache (layouts parsed, pictures loaded) and as the
// make-up scene's next button does, and one move of the finger over the cake while the knife
// rubs.
#include <benchmark/benchmark.h>

#include <optional>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "engine/scene/Node.hpp"
#include "support/GameBench.hpp"

namespace {

// Plays from the launch into the cake scene, its category buttons alive; false when it fails.
bool reachCake(host::Device& device) {
    auto reach = [&](const char* sceneClass) {
        return device.advanceUntil([&] { return device.sceneClass() == sceneClass; });
    };
    device.launch();
    if (!reach("MainMenu")) {
        return false;
    }
    device.advance(4);
    device.tap("playBtn");
    if (!reach("GamePlaySceneSelection")) {
        return false;
    }
    device.advance(4);
    device.tap("cakeDecoration");
    if (!reach("GamePlaySceneCake")) {
        return false;
    }
    device.advance(2.5);
    return true;
}

BENCHMARK_CAPTURE(buildSceneWarm, BuildCakeWarm, &GamePlaySceneCake::createScene)
    ->Unit(benchmark::kMicrosecond);
// As the make-up scene's next button builds it.
BENCHMARK_CAPTURE(buildSceneAfter, BuildCakeAfterMakeUp, &GamePlaySceneCake::createScene,
                  &GamePlaySceneMakeUp::createScene)
    ->Unit(benchmark::kMicrosecond);

// The finger goes down on a knife thumbnail before each batch and rubs; a batch stays short
// of completing the frosting, so every move is a rubbing step.
void BM_RubMoveOverCake(benchmark::State& state) {
    constexpr int kMovesPerBatch = 200;
    host::Device device(gameBenchDevice(true));
    if (!reachCake(device)) {
        state.SkipWithError("the cake scene was not reached");
        return;
    }
    device.tap("btn1");
    const std::optional<engine::Vec2> knife = device.locate("knifeThumb1");
    const std::optional<engine::Vec2> cake = device.locate("dummy");
    if (!knife || !cake) {
        state.SkipWithError("no knife thumbnail or drop zone");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        device.touchUp();
        device.advance(0.3);
        device.touchDown(*knife);
        state.ResumeTiming();
        for (int i = 0; i < kMovesPerBatch; ++i) {
            device.touchMove(*cake + engine::Vec2{i % 2 == 0 ? 2.0 : -2.0, 0});
        }
    }
    if (device.node("cake2_0")->opacity() == 0) {
        state.SkipWithError("the knife never rubbed: the figure would not be a rubbing step");
    }
    state.counters["perMove"] =
        benchmark::Counter(kMovesPerBatch, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
    skipIfFaulty(state, device.engine());
}

BENCHMARK(BM_RubMoveOverCake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
