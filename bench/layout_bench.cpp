// The cost of instancing a cached layout of 300 nodes (sprites in groups under one root), the
// way a scene builds its stage; and, for comparison, of parsing and building it afresh. Also
// the cost of one timeline frame on that tree, and of its tracks' path lookups alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "support/BenchPlatform.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kGroups = 23;
constexpr int kSpritesPerGroup = 12;  // 1 root + 23 groups + 276 sprites = 300 nodes

// The big layout nested in a stage whose timeline moves the last item of every group: one
// track per group, each a path three names deep ending at the last of twelve siblings.
void writeAnimatedStage(const fs::path& file) {
    std::ofstream out(file);
    out << "node stage size=960,640\n  layout big file=big.csb\n";
    out << "timeline length=60\nanimation idle 0 59\n";
    for (int group = 0; group < kGroups; ++group) {
        const std::string path =
            "big/group" + std::to_string(group) + "/item" + std::to_string(kSpritesPerGroup);
        out << "key " << path << " 0 pos=0,0 opacity=255\nkey " << path
            << " 59 pos=10,10 opacity=0\n";
    }
}

void writeBigLayout(const fs::path& file) {
    std::ofstream out(file);
    out << "node big size=960,640\n";
    for (int group = 0; group < kGroups; ++group) {
        out << "  node group" << group << " pos=" << group * 40 << ",20 z=" << group % 3 << "\n";
        for (int item = 1; item <= kSpritesPerGroup; ++item) {
            out << "    sprite item" << item << " picture=items/" << item
                << ".png pos=" << item * 10 << "," << item * 5 << " scale=0.5 opacity=200\n";
        }
    }
    out << "timeline length=60\nanimation idle 0 59\nkey group0 0 pos=0,0\n"
           "key group0 59 pos=10,10\n";
}

// The generated layouts in a package of its own, inside the bench platform's folder.
fs::path writePackage(const BenchPlatform& platform) {
    const fs::path package = platform.writableFolder() / "package";
    fs::create_directories(package / "scenes");
    std::ofstream(package / "pictures.txt") << "items/*.png 64x64 auto\n";
    writeBigLayout(package / "scenes" / "big.csb");
    writeAnimatedStage(package / "scenes" / "animated.csb");
    return package;
}

// A strict engine on the generated package, finding layouts through "scenes".
struct BenchEngine {
    BenchEngine() { engine.files().addSearchPath("scenes"); }

    BenchPlatform platform{"layout-bench"};
    Engine engine{platform, EngineDesc{.packageRoot = writePackage(platform), .strict = true}};
};

void BM_InstanceCachedLayout(benchmark::State& state) {
    BenchEngine bench;
    Engine& engine = bench.engine;
    engine.layouts().instance("big.csb");
    for (auto _ : state) {
        std::unique_ptr<Node> stage = engine.layouts().instance("big.csb");
        benchmark::DoNotOptimize(stage.get());
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = 1 + kGroups * (1 + kSpritesPerGroup);
}
BENCHMARK(BM_InstanceCachedLayout)->Unit(benchmark::kMicrosecond);

void BM_ParseAndBuildLayout(benchmark::State& state) {
    BenchEngine bench;
    Engine& engine = bench.engine;
    for (auto _ : state) {
        engine.layouts().clear();
        std::unique_ptr<Node> stage = engine.layouts().instance("big.csb");
        benchmark::DoNotOptimize(stage.get());
    }
}
BENCHMARK(BM_ParseAndBuildLayout)->Unit(benchmark::kMicrosecond);

// One frame of a looping timeline on the animated stage: each track's node is looked up by
// its path, then its keys are sampled and applied.
void BM_TimelineFrame(benchmark::State& state) {
    BenchEngine bench;
    Engine& engine = bench.engine;
    std::unique_ptr<Node> stage = engine.layouts().instance("animated.csb");
    Timeline* timeline = stage->runTimeline(engine.layouts().timeline("animated.csb"));
    timeline->play("idle", true);
    for (auto _ : state) {
        timeline->advance(engine.frameInterval());
    }
    state.counters["tracks"] = static_cast<double>(timeline->data().tracks.size());
}
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);

// The path lookups alone of one such frame: the share of the frame a cache of the tracks'
// nodes could save.
void BM_TimelineTrackLookups(benchmark::State& state) {
    BenchEngine bench;
    Engine& engine = bench.engine;
    std::unique_ptr<Node> stage = engine.layouts().instance("animated.csb");
    const std::unique_ptr<Timeline> timeline = engine.layouts().timeline("animated.csb");
    for (auto _ : state) {
        for (const TimelineTrack& track : timeline->data().tracks) {
            benchmark::DoNotOptimize(stage->findPath(track.path));
        }
    }
}
BENCHMARK(BM_TimelineTrackLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
