// The cake scene: building it with a warm cache (layouts parsed, pictures loaded) and as the
// make-up scene's next button does, and one move of the finger over the cake while the knife
// rubs.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "engine/scene/Node.hpp"
#include "support/SceneBuilds.hpp"

namespace {

void BM_BuildCakeWarm(benchmark::State& state) {
    host::Device device(strictGameDevice());
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    // Kept alive so that its sprites hold every picture of the scene in the texture cache.
    const std::unique_ptr<engine::Scene> warm = GamePlaySceneCake::createScene(engine);
    timeSceneBuilds(state, engine, &GamePlaySceneCake::createScene);
}

BENCHMARK(BM_BuildCakeWarm)->Unit(benchmark::kMicrosecond);

// As the make-up's next button builds it: the layouts are parsed, but with the make-up on
// stage the cake's own pictures are loaded anew each time, since each build empties the
// texture cache of what no scene uses.
void BM_BuildCakeAfterMakeUp(benchmark::State& state) {
    host::Device device(strictGameDevice());
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    GamePlaySceneCake::createScene(engine).reset();
    const std::unique_ptr<engine::Scene> makeUp = GamePlaySceneMakeUp::createScene(engine);
    timeSceneBuilds(state, engine, &GamePlaySceneCake::createScene);
}

BENCHMARK(BM_BuildCakeAfterMakeUp)->Unit(benchmark::kMicrosecond);

// The finger goes down on a knife thumbnail before each batch and rubs; a batch stays short
// of completing the frosting, so every move is a rubbing step.
void BM_RubMoveOverCake(benchmark::State& state) {
    constexpr int kMovesPerBatch = 200;
    host::Device device(strictGameDevice());
    if (!launchToHub(device)) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    device.advance(4);
    device.tap("cakeDecoration");
    if (!device.advanceUntil([&] { return device.sceneClass() == "GamePlaySceneCake"; })) {
        state.SkipWithError("the cake scene was not reached");
        return;
    }
    device.advance(2.5);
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
    if (!device.engine().faults().all().empty()) {
        state.SkipWithError("the package has faults: the figure would not be the scene's");
    }
    state.counters["perMove"] =
        benchmark::Counter(kMovesPerBatch, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

BENCHMARK(BM_RubMoveOverCake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
