// The cost of drawing one 1920×1080 screen for a photo: a full-screen background picture with
// real pixels, two translucent full-screen overlays and forty turned, scaled item pictures;
// and of a whole capture, which also writes the PNG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/View.hpp"
#include "engine/assets/Png.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "host/StandInHost.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// A private package and writable folder, removed afterwards.
class Folders {
  public:
    // The process id in the name keeps two runs at the same time out of each other's folder. root_
    // is set first because package() and writable() are built from it.
    Folders()
        : root_(fs::temp_directory_path() /
                ("orvelle-capture-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(package());
        fs::create_directories(writable());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before an engine opens the package.
        std::ofstream(package() / "pictures.txt") << "veil.png 960x640 #ffffff40\n"
                                                     "shade.png 960x640 #00000020\n"
                                                     "item.png 80x120 auto\n";
        writeBackground();
    }
    ~Folders() { fs::remove_all(root_); }
    fs::path package() const { return root_ / "package"; }
    fs::path writable() const { return root_ / "writable"; }

  private:
    // Fills 960×640×4 bytes with a pattern that repeats every 251 bytes: the first pixel is 0, 7,
    // 14, 21, and byte 36 wraps round to 1. The alpha bytes vary with the rest, so the picture is
    // not one flat opaque colour.
    void writeBackground() const {
        const int width = 960, height = 640;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
        }
        // Without its background the bench would time another picture, so a failed write ends the
        // process; abort runs no destructors, so the folder then stays behind.
        if (!writePng((package() / "bg.png").string(), width, height, rgba)) {
            std::abort();
        }
    }
    fs::path root_;
};

class Stage {
  public:
    Stage()
        : host_({.frameSize = {1920, 1080}, .writableFolder = folders_.writable()}),
          engine_(host_, {.packageRoot = folders_.package(), .strict = true}) {
        // The screen is 2 times the design width but 1.6875 times its height, so no single scale
        // fits both axes.
        auto view = std::make_unique<View>("bench", Size{1920, 1080});
        view->setDesignResolution({960, 640}, ResolutionPolicy::ExactFit);
        engine_.setView(std::move(view));
        auto scene = Scene::create(engine_, {.sceneClass = "Bench", .withPhysics = false});
        for (const char* picture : {"bg.png", "veil.png", "shade.png"}) {
            scene->addChild(Sprite::create(engine_, picture))->setPosition({480, 320});
        }
        // Ten columns by four rows, each item turned 9 further than the last: item 23 is in column
        // 3, row 2, at (330, 380), turned by 207.
        for (int i = 0; i < 40; ++i) {
            Sprite* item = scene->addChild(Sprite::create(engine_, "item.png"), 1);
            item->setPosition({60.0 + (i % 10) * 90, 100.0 + (i / 10) * 140});
            item->setRotation(i * 9);
            item->setScale(1.2);
            item->setOpacity(200);
        }
        engine_.director().runFirst(std::move(scene));
    }
    Engine& engine() { return engine_; }

  private:
    // The order matters: the host and the engine take their paths from the folders, and
    // destruction runs backwards, so the folders are removed only after the engine is gone.
    Folders folders_;
    host::StandInHost host_;
    Engine engine_;
};

// The stage is built once, outside the timing; freeing each image falls inside it, at the end of
// the loop body.
void renderOneScreen(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        Image image = renderScene(stage.engine());
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
BENCHMARK(renderOneScreen)->Unit(benchmark::kMillisecond);

// The capture is requested before the frame is stepped, so each iteration also carries the cost of
// one ordinary frame.
void captureOneScreen(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.engine().capture().captureScreen("bench.png", nullptr);
        stage.engine().stepFrame();
    }
}
BENCHMARK(captureOneScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
