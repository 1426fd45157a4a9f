// Building the groom dress-up scene (stage layout, three timelines, fourteen worn nodes, 72
// thumbnails, the frame and the unlock poll) as it is built when the player comes from
// another scene: the hub is on stage, the layouts are parsed, and the groom's pictures are
// not in the texture cache (the build empties it of every texture not in use).
#include <benchmark/benchmark.h>

#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"
#include "support/SceneBuilds.hpp"

namespace {

void BM_BuildGroomFromTheHub(benchmark::State& state) {
    host::Device device(strictGameDevice());
    if (!launchToHub(device)) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    engine::Engine& engine = device.engine();
    // A first build parses the layouts, as the first visit of a run does.
    GamePlaySceneDressUp1::createScene(engine).reset();
    timeSceneBuilds(state, engine, &GamePlaySceneDressUp1::createScene);
}

BENCHMARK(BM_BuildGroomFromTheHub)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
