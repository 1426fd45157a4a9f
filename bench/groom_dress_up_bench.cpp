// Building the groom dress-up scene (stage layout, three timelines, fourteen worn nodes, 72
// thumbnails, the frame and the unlock poll) as it is built when the player comes from
// another scene: the hub is on stage, the layouts are parsed, and the groom's pictures are
// not in the texture cache (the build empties it of every texture not in use).
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"
#include "app/StartHook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace {

void BM_BuildGroomFromTheHub(benchmark::State& state) {
    host::Device device({.startHook = &createGameApplication,
                         .package = ORVELLE_PACKAGE_DIR,
                         .writableFolder = {},
                         .screen = {1920, 1080},
                         .strict = true});
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    device.advance(4);
    device.tap("playBtn");
    if (!device.advanceUntil([&] { return device.sceneClass() == "GamePlaySceneSelection"; })) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    engine::Engine& engine = device.engine();
    // A first build parses the layouts, as the first visit of a run does.
    GamePlaySceneDressUp1::createScene(engine).reset();
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = GamePlaySceneDressUp1::createScene(engine);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    if (!engine.faults().all().empty()) {
        state.SkipWithError("the package has faults: the scene would not be the groom's");
    }
}

BENCHMARK(BM_BuildGroomFromTheHub)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
