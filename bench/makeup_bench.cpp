// The make-up: building the scene when coming from another scene (the bride dress-up still
// alive, the make-up's textures not cached), and one rubbing move of a held tool on target,
// from the device's touch to the colour's step.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"
#include "support/GameDevice.hpp"

namespace {

void BM_BuildMakeUpFromAnotherScene(benchmark::State& state) {
    host::Device device(benchDevice(true));
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    // The scene the player comes from holds its own pictures; the make-up's are dropped by
    // each build's cache purge once the previous make-up is gone.
    const std::unique_ptr<engine::Scene> from = GamePlaySceneDressUp::createScene(engine);
    GamePlaySceneMakeUp::createScene(engine).reset();
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = GamePlaySceneMakeUp::createScene(engine);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    if (!engine.faults().all().empty()) {
        state.SkipWithError("the package has faults");
    }
}

// The blush-on's foam held over the cheeks: every timed move is a step of the colour; before
// the colour would be complete the item is chosen again (untimed), so no timed move completes.
void BM_RubbingMove(benchmark::State& state) {
    host::Device device(benchDevice(true));
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    device.advance(4);
    device.tap("playBtn");
    device.advanceUntil([&] { return device.sceneClass() == "GamePlaySceneSelection"; });
    device.advance(1);
    device.tap("makeUp");
    device.advanceUntil([&] {
        return device.sceneClass() == "GamePlaySceneMakeUp" &&
               !device.engine().director().inTransition();
    });
    device.advance(1.6);
    const engine::Vec2 cheeks = *device.locate("dummy4");
    const auto holdFreshFoam = [&] {
        device.touchUp();
        device.tap("btn0");
        device.tap("blushThumb1");
        device.advance(0.8);
        device.touchDown(*device.locate("foam"));
    };
    holdFreshFoam();
    int moves = 0;
    for (auto _ : state) {
        device.touchMove(cheeks + engine::Vec2{moves % 2 == 0 ? 2.0 : -2.0, 0});
        if (++moves == 200) {
            state.PauseTiming();
            holdFreshFoam();
            moves = 0;
            state.ResumeTiming();
        }
    }
    if (!device.engine().faults().all().empty()) {
        state.SkipWithError("the package has faults");
    } else if (device.node("facePartBone/blushOn")->opacity() != moves) {
        state.SkipWithError("the moves did not rub the colour in");
    }
}

BENCHMARK(BM_BuildMakeUpFromAnotherScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubbingMove)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
