// Building each scene of the shell, the hub and the activity frame with a warm cache, and a
// whole launch up to the first frame of the main menu.
#include <benchmark/benchmark.h>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "activities/cake/GamePlaySceneCake.hpp"
#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"
#include "activities/hub/GamePlaySceneSelection.hpp"
#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"
#include "shell/MainMenu.hpp"
#include "shell/Policy.hpp"
#include "shell/Splash.hpp"
#include "support/GameDevice.hpp"

namespace {

// One scene built and released per iteration, after a first build has warmed the caches.
void BM_BuildScene(benchmark::State& state, SceneMaker make) {
    host::Device device(benchDevice());
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    make(engine).reset();
    for (auto _ : state) {
        auto scene = make(engine);
        benchmark::DoNotOptimize(scene.get());
    }
}

BENCHMARK_CAPTURE(BM_BuildScene, Policy, &Policy::createScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, Splash, &Splash::createScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, MainMenu, &MainMenu::createScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, Hub, &GamePlaySceneSelection::createScene)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, GownDesign, &GamePlaySceneGrownDesign::createScene)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, BrideDressUp, &GamePlaySceneDressUp::createScene)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, MakeUp, &GamePlaySceneMakeUp::createScene)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, Cake, &GamePlaySceneCake::createScene)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, GroomDressUp, &GamePlaySceneDressUp1::createScene)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, Wedding, &GamePlaySceneWedding::createScene)
    ->Unit(benchmark::kMicrosecond);

// A launch through the start hook, simulated up to the main menu's first frame.
void BM_LaunchToMainMenu(benchmark::State& state) {
    host::Device device(benchDevice());
    for (auto _ : state) {
        device.launch();
        device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
        device.frames(1);
    }
}

BENCHMARK(BM_LaunchToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
