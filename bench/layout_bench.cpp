// The cost of instancing a cached layout of 300 nodes (sprites in groups under one root), the
// way a scene builds its stage; and, for comparison, of parsing and building it afresh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/Node.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kGroups = 23;
constexpr int kSpritesPerGroup = 12;  // 1 root + 23 groups + 276 sprites = 300 nodes

// A throw-away package and writable folder holding the generated layout.
class BenchPlatform : public Platform {
  public:
    BenchPlatform()
        : folder_(fs::temp_directory_path() /
                  ("orvelle-layout-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(package() / "scenes");
        fs::create_directories(writable());
        std::ofstream(package() / "pictures.txt") << "items/*.png 64x64 auto\n";
        writeLayout(package() / "scenes" / "big.csb");
    }
    ~BenchPlatform() override { fs::remove_all(folder_); }

    fs::path package() const { return folder_ / "package"; }
    fs::path writable() const { return folder_ / "writable"; }

    Size frameSize() const override { return {960, 640}; }
    fs::path writableFolder() const override { return writable(); }
    void sendToHost(std::string_view) override {}
    void openLink(std::string_view) override {}
    void endApplication() override {}
    void reportError(std::string_view) override {}

  private:
    static void writeLayout(const fs::path& file) {
        std::ofstream out(file);
        out << "node big size=960,640\n";
        for (int group = 0; group < kGroups; ++group) {
            out << "  node group" << group << " pos=" << group * 40 << ",20 z=" << group % 3
                << "\n";
            for (int item = 1; item <= kSpritesPerGroup; ++item) {
                out << "    sprite item" << item << " picture=items/" << item
                    << ".png pos=" << item * 10 << "," << item * 5 << " scale=0.5 opacity=200\n";
            }
        }
        out << "timeline length=60\nanimation idle 0 59\nkey group0 0 pos=0,0\n"
               "key group0 59 pos=10,10\n";
    }

    fs::path folder_;
};

void BM_InstanceCachedLayout(benchmark::State& state) {
    BenchPlatform platform;
    Engine engine(platform, EngineDesc{.packageRoot = platform.package(), .strict = true});
    engine.files().addSearchPath("scenes");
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
    BenchPlatform platform;
    Engine engine(platform, EngineDesc{.packageRoot = platform.package(), .strict = true});
    engine.files().addSearchPath("scenes");
    for (auto _ : state) {
        engine.layouts().clear();
        std::unique_ptr<Node> stage = engine.layouts().instance("big.csb");
        benchmark::DoNotOptimize(stage.get());
    }
}
BENCHMARK(BM_ParseAndBuildLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
