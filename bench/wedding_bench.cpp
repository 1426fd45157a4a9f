// The wedding: building it, dressed from every stored choice, while the hub runs; and ten
// minutes of game time in its endless dance.
#include <benchmark/benchmark.h>

#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "host/Device.hpp"
#include "support/SceneBuilds.hpp"

namespace {

constexpr const char* kChoiceKeys[] = {"crown", "dress", "firak",  "earRings",   "shoes",  "crown1",
                                       "shirt", "pent",  "bow",    "hair",       "shoes1", "cake1",
                                       "cake2", "belt",  "flower", "decoration", "texture"};

// Every couple and cake layer takes a picture other than the layout's.
void BM_BuildDressedWeddingFromTheHub(benchmark::State& state) {
    host::Device device(strictGameDevice());
    if (!launchToHub(device)) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    engine::Engine& engine = device.engine();
    for (const char* key : kChoiceKeys) {
        engine.settings().setInt(key, 3);
    }
    GamePlaySceneWedding::createScene(engine).reset();
    timeSceneBuilds(state, engine, &GamePlaySceneWedding::createScene);
}

BENCHMARK(BM_BuildDressedWeddingFromTheHub)->Unit(benchmark::kMicrosecond);

// A ring's drag from where it waits onto its finger.
void dragRing(host::Device& device, const char* ring, const char* finger) {
    const engine::Vec2 from = *device.locate(ring);
    const engine::Vec2 to = *device.locate(finger);
    device.touchDown(from);
    for (int i = 1; i <= 8; ++i) {
        device.frames(1);
        device.touchMove(from + (to - from) * (i / 8.0));
    }
    device.touchUp();
}

// The whole ceremony as a player leads it, to the first round of the dance.
bool toTheDance(host::Device& device) {
    if (!launchToHub(device)) {
        return false;
    }
    device.host().send("returnFromUnity", {{"bundleid", "10"}});
    device.advance(0.4);
    device.tap("royalWedding");
    device.advance(4.5);
    device.tap("btn2");
    device.tap("gateThumb1");
    device.advance(1);
    struct Step {
        const char* tap;
        double then;
    };
    for (const Step& step : {Step{"tickBtn", 2.7}, Step{"dummy1", 7.3}, Step{"dummy2", 11.8}}) {
        device.tap(step.tap);
        device.advance(step.then);
    }
    dragRing(device, "ring1", "finger1");
    device.advance(4.6);
    dragRing(device, "ring2", "finger2");
    device.advance(11.9);
    device.tap("knife");
    device.advance(3.3);
    device.tap("knife");
    device.advance(17);
    return device.node("charDance")->visible();
}

void BM_TenMinutesOfTheDance(benchmark::State& state) {
    host::Device device(strictGameDevice());
    if (!toTheDance(device)) {
        state.SkipWithError("the ceremony did not reach the dance");
        return;
    }
    for (auto _ : state) {
        device.advance(600);
    }
}

BENCHMARK(BM_TenMinutesOfTheDance)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
