// Building the bride dress-up scene (layout, timelines, nine worn nodes, 72 thumbnails and
// the frame) with a warm cache: the layouts parsed and every picture already loaded.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "app/StartHook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace {

void BM_BuildDressUpWarm(benchmark::State& state) {
    host::Device device({.startHook = &createGameApplication,
                         .package = ORVELLE_PACKAGE_DIR,
                         .writableFolder = {},
                         .screen = {1920, 1080},
                         .strict = true});
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    // Kept alive so that its sprites hold every picture of the scene in the texture cache.
    const std::unique_ptr<engine::Scene> warm = GamePlaySceneDressUp::createScene(engine);
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = GamePlaySceneDressUp::createScene(engine);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    if (!engine.faults().all().empty()) {
        state.SkipWithError("the package has faults: the figure would not be the scene's");
    }
}

BENCHMARK(BM_BuildDressUpWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
