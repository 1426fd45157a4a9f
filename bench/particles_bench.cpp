// Particles: stepping and drawing a thousand live ones on a 960×640 screen, each beside the same
// frame without them; the touch trail following a two-second drag, a frame at a time, beside
// the same frames with no trail; and the allocations a frame makes once an emitter is full
// (the "allocations a frame" counter, which should read 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Scene.hpp"
#include "support/AllocationCounter.hpp"
#include "support/BenchPlatform.hpp"

namespace {

// A thousand particles alive at all times, all over the screen: a full emitter whose births
// replace the dead at once.
constexpr const char* kThousand = R"(<plist><dict>
<key>mostAlive</key><integer>1000</integer>
<key>perSecond</key><real>60000</real>
<key>emitSeconds</key><string>endless</string>
<key>lifeSeconds</key><real>2</real>
<key>lifeSecondsSpread</key><real>1</real>
<key>birthSpread</key><string>470,310</string>
<key>speed</key><real>40</real>
<key>speedSpread</key><real>20</real>
<key>heading</key><real>90</real>
<key>headingSpread</key><real>180</real>
<key>gravity</key><string>0,-30</string>
<key>sizeFrom</key><real>12</real>
<key>sizeFromSpread</key><real>3</real>
<key>sizeTo</key><real>6</real>
<key>sizeToSpread</key><real>2</real>
<key>colourFrom</key><string>#ffd740ff</string>
<key>colourFromSpread</key><string>#00304000</string>
<key>colourTo</key><string>#ff6fa000</string>
<key>colourToSpread</key><string>#00000000</string>
<key>turn</key><real>0</real>
<key>turnSpread</key><real>180</real>
<key>spin</key><real>0</real>
<key>spinSpread</key><real>180</real>
<key>picture</key><string>particles/star.png</string>
<key>space</key><string>emitter</string>
<key>blend</key><string>normal</string>
</dict></plist>
)";

// The game's package on a 960×640 screen, with a running scene and, when asked, a full
// emitter of a thousand particles in the middle.
class Screen {
  public:
    explicit Screen(bool withParticles) : engine_(platform_, {.packageRoot = ORVELLE_PACKAGE_DIR}) {
        auto owned = engine::Scene::create(engine_, {.sceneClass = "Bench", .withPhysics = false});
        scene_ = owned.get();
        engine_.director().runFirst(std::move(owned));
        if (withParticles) {
            const auto file = platform_.writableFolder() / "thousand.plist";
            std::ofstream(file) << kThousand;
            effect_ = scene_->addChild(engine::ParticleEffect::create(engine_, file.string()));
            effect_->setPosition({480, 320});
            for (int frame = 0; frame < 120; ++frame) {
                engine_.stepFrame();
            }
        }
        pixels_.resize(960 * 640 * 4);
    }

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return *scene_; }
    std::size_t alive() const { return effect_ ? effect_->alive() : 0; }
    void draw() {
        const engine::SceneRows rows(engine_);
        rows.draw(0, rows.height(), pixels_.data());
        benchmark::DoNotOptimize(pixels_.data());
    }

  private:
    BenchPlatform platform_{"particles-bench"};
    engine::Engine engine_;
    engine::Scene* scene_ = nullptr;
    engine::ParticleEffect* effect_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

void countAllocations(benchmark::State& state, long before) {
    state.counters["allocations a frame"] = benchmark::Counter(
        static_cast<double>(heapAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

// A frame of the clock: arg 0 without particles (the baseline), 1 with a thousand alive.
void BM_StepFrame(benchmark::State& state) {
    Screen screen(state.range(0) == 1);
    const long before = heapAllocations.load();
    for (auto _ : state) {
        screen.engine().stepFrame();
    }
    countAllocations(state, before);
    state.counters["alive"] = static_cast<double>(screen.alive());
}
BENCHMARK(BM_StepFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole screen drawn: arg 0 without particles (the baseline), 1 with a thousand.
void BM_DrawScreen(benchmark::State& state) {
    Screen screen(state.range(0) == 1);
    for (auto _ : state) {
        screen.draw();
    }
    state.counters["alive"] = static_cast<double>(screen.alive());
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The touch trail following a finger round a circle, once every two seconds (a drag that
// never ends), each frame moved, stepped and drawn: arg 0 with the trail hidden (the
// baseline), 1 with it shown. The difference is the trail's cost a frame.
void BM_TrailFollowingADrag(benchmark::State& state) {
    Screen screen(false);
    auto* trail = screen.scene().addChild(
        engine::ParticleEffect::create(screen.engine(), "particles/tinyExp.plist"));
    trail->setVisible(state.range(0) == 1);
    int frame = 0;
    const long before = heapAllocations.load();
    for (auto _ : state) {
        const double angle = 2 * 3.141592653589793 * (frame++ % 120) / 120.0;
        trail->setPosition({480 + 200 * std::cos(angle), 320 + 150 * std::sin(angle)});
        screen.engine().stepFrame();
        screen.draw();
    }
    countAllocations(state, before);
    state.counters["alive"] = static_cast<double>(trail->alive());
}
BENCHMARK(BM_TrailFollowingADrag)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
