// Building the gown design scene when the player comes from the hub, the hub on stage. On the
// first visit nothing of the gown is cached: its layouts are parsed and its pictures loaded
// afresh. On later visits the parsed layouts are kept, and with them the pictures their
// templates show.
#include <benchmark/benchmark.h>

#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/layout/Layouts.hpp"
#include "support/SceneBuilds.hpp"

namespace {

void buildFromTheHub(benchmark::State& state, bool layoutsKept) {
    host::Device device(strictGameDevice());
    if (!launchToHub(device)) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    device.advance(1);
    engine::Engine& engine = device.engine();
    GamePlaySceneGrownDesign::createScene(engine).reset();
    timeSceneBuilds(state, engine, &GamePlaySceneGrownDesign::createScene, [&] {
        if (!layoutsKept) {
            engine.layouts().clear();
        }
        // Only what is in use stays: the hub's pictures, and those of the kept templates.
        engine.textures().removeUnused();
    });
}

void BM_BuildGownDesignFirstVisit(benchmark::State& state) {
    buildFromTheHub(state, false);
}

void BM_BuildGownDesignLaterVisit(benchmark::State& state) {
    buildFromTheHub(state, true);
}

BENCHMARK(BM_BuildGownDesignFirstVisit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildGownDesignLaterVisit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
