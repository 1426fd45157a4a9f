#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/StartHook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"
#include "services/SceneMaking.hpp"

// A strict device running the game from the real package, so that a packaging fault shows.
inline host::DeviceDesc strictGameDevice() {
    return {.startHook = &createGameApplication,
            .package = ORVELLE_PACKAGE_DIR,
            .writableFolder = {},
            .screen = {1920, 1080},
            .strict = true};
}

// Launches the game and plays on to the hub, as a player does; false if it was not reached.
[[nodiscard]] inline bool launchToHub(host::Device& device) {
    device.launch();
    device.advanceUntil([&] { return device.sceneClass() == "MainMenu"; });
    device.advance(4);
    device.tap("playBtn");
    return device.advanceUntil([&] { return device.sceneClass() == "GamePlaySceneSelection"; });
}

// Times one build of a scene per iteration: `beforeEach` runs untimed before it, and the
// scene is released untimed after it. A package with faults fails the benchmark, since the
// figure would not be the scene's.
inline void timeSceneBuilds(benchmark::State& state, engine::Engine& engine, SceneMaker make,
                            const std::function<void()>& beforeEach = {}) {
    for (auto _ : state) {
        if (beforeEach) {
            state.PauseTiming();
            beforeEach();
            state.ResumeTiming();
        }
        std::unique_ptr<engine::Scene> scene = make(engine);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    if (!engine.faults().all().empty()) {
        state.SkipWithError("the package has faults: the figure would not be the scene's");
    }
}
