// Building the bride dress-up scene (layout, timelines, nine worn nodes, 72 thumbnails and
// the frame) with a warm cache: the layouts parsed and every picture already loaded.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "support/SceneBuilds.hpp"

namespace {

void BM_BuildDressUpWarm(benchmark::State& state) {
    host::Device device(strictGameDevice());
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    // Kept alive so that its sprites hold every picture of the scene in the texture cache.
    const std::unique_ptr<engine::Scene> warm = GamePlaySceneDressUp::createScene(engine);
    timeSceneBuilds(state, engine, &GamePlaySceneDressUp::createScene);
}

BENCHMARK(BM_BuildDressUpWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
