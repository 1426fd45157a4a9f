// Building the bride dress-up scene (layout, timelines, nine worn nodes, 72 thumbnails and
// the frame) with a warm cache: the layouts parsed and every picture already loaded.
#include <benchmark/benchmark.h>

#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "support/GameBench.hpp"

namespace {

BENCHMARK_CAPTURE(buildSceneWarm, BuildDressUpWarm, &GamePlaySceneDressUp::createScene)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
