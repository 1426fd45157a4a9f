#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "app/StartHook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"
#include "services/SceneMaking.hpp"

// The whole game on a device for scene benchmarks, from the repository's package; a strict
// device stops at the first packaging fault.
inline host::DeviceDesc gameBenchDevice(bool strict) {
    return {.startHook = &createGameApplication,
            .package = ORVELLE_PACKAGE_DIR,
            .writableFolder = {},
            .screen = {1920, 1080},
            .strict = strict};
}

// A figure measured on a package with faults is not the scene's own.
inline void skipIfFaulty(benchmark::State& state, engine::Engine& engine) {
    if (!engine.faults().all().empty()) {
        state.SkipWithError("the package has faults: the figure would not be the scene's");
    }
}

// One scene built per iteration, its release not timed.
inline void timeBuilds(benchmark::State& state, engine::Engine& engine, SceneMaker make) {
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = make(engine);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    skipIfFaulty(state, engine);
}

// Builds one scene per iteration (its release not timed) with a warm cache, as when it follows
// another scene: the layouts parsed and, through a first scene kept alive, every picture loaded.
inline void buildSceneWarm(benchmark::State& state, SceneMaker make) {
    host::Device device(gameBenchDevice(true));
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    const std::unique_ptr<engine::Scene> warm = make(engine);
    timeBuilds(state, engine, make);
}

// Builds one scene per iteration (its release not timed) while `previous` is still on stage,
// as in a scene change: the layouts are parsed, but the scene's own pictures are loaded anew
// each time, since each build empties the texture cache of what no scene uses.
inline void buildSceneAfter(benchmark::State& state, SceneMaker make, SceneMaker previous) {
    host::Device device(gameBenchDevice(true));
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    engine::Engine& engine = device.engine();
    make(engine).reset();
    const std::unique_ptr<engine::Scene> before = previous(engine);
    timeBuilds(state, engine, make);
}
