// The cost of a photo of a real scene: the dressed bride at 1920×1080 (and at 960×640), drawn
// (render) and drawn and written as a PNG file (capture), each beside a baseline that only fills
// and writes a screen of one colour, so the figures can be read against this machine's speed.
// Also the first render of the scene, which draws the stand-in pictures on screen from their
// shapes, as a headless run's photo does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/StartHook.hpp"
#include "engine/assets/Files.hpp"
#include "engine/assets/Png.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "host/Device.hpp"

namespace {

// The bride dress-up with one item of every category put on, as a player would.
class DressedBride {
  public:
    explicit DressedBride(engine::Size screen = {1920, 1080})
        : device_({.startHook = &createGameApplication,
                   .package = ORVELLE_PACKAGE_DIR,
                   .writableFolder = {},
                   .screen = screen,
                   .strict = true}) {
        device_.launch();
        device_.advanceUntil([&] { return device_.sceneClass() == "MainMenu"; });
        device_.advance(4);
        device_.tap("playBtn");
        device_.advanceUntil([&] { return device_.sceneClass() == "GamePlaySceneSelection"; });
        device_.advance(4);
        device_.tap("brideDressUp");
        device_.advanceUntil([&] { return device_.sceneClass() == "GamePlaySceneDressUp"; });
        device_.advance(2.2);
        const char* choices[][2] = {{"btn0", "crownThumb2"},    {"btn1", "dressThumb3"},
                                    {"btn2", "firakThumb4"},    {"btn3", "flowerThumb1"},
                                    {"btn4", "earRingsThumb2"}, {"btn5", "shoesThumb3"}};
        for (const auto& [category, item] : choices) {
            device_.tap(category);
            device_.tap(item);
            device_.advance(0.6);
        }
        device_.advance(3);
        // The stand-in pictures on screen are drawn at their first use: once here, so that the
        // timed renders are the steady state a window's frames see.
        engine::renderScene(device_.engine());
    }
    engine::Engine& engine() { return device_.engine(); }
    bool healthy() { return device_.sceneClass() == "GamePlaySceneDressUp"; }

  private:
    host::Device device_;
};

// Also the window's frame at 960×640: the argument is the screen's size.
void BM_RenderDressedBride(benchmark::State& state) {
    DressedBride bride({static_cast<double>(state.range(0)), static_cast<double>(state.range(1))});
    for (auto _ : state) {
        engine::Image image = engine::renderScene(bride.engine());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    if (!bride.healthy()) {
        state.SkipWithError("the bride dress-up was not reached");
    }
}
BENCHMARK(BM_RenderDressedBride)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// The first render after the texture cache let go of the drawn pictures, as the first photo
// of a scene is in headless play: each picture on screen is drawn from its shape first.
void BM_FirstRenderDressedBride(benchmark::State& state) {
    DressedBride bride;
    for (auto _ : state) {
        state.PauseTiming();
        bride.engine().textures().removeUnused();
        state.ResumeTiming();
        engine::Image image = engine::renderScene(bride.engine());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    if (!bride.healthy()) {
        state.SkipWithError("the bride dress-up was not reached");
    }
}
BENCHMARK(BM_FirstRenderDressedBride)->Unit(benchmark::kMillisecond);

void BM_CaptureDressedBride(benchmark::State& state) {
    DressedBride bride;
    for (auto _ : state) {
        bride.engine().capture().captureScreen("bench.png", nullptr);
        bride.engine().stepFrame();
    }
    if (!bride.healthy()) {
        state.SkipWithError("the bride dress-up was not reached");
    }
}
BENCHMARK(BM_CaptureDressedBride)->Unit(benchmark::kMillisecond);

// Baseline: a 1920×1080 screen filled with one colour, written through the same PNG writer.
void BM_BaselineFillAndWrite(benchmark::State& state) {
    const std::string file = std::string(P_tmpdir) + "/orvelle-photo-baseline.png";
    for (auto _ : state) {
        std::vector<std::uint8_t> rgba(std::size_t{1920} * 1080 * 4, 200);
        benchmark::DoNotOptimize(engine::writePng(file, 1920, 1080, rgba));
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_BaselineFillAndWrite)->Unit(benchmark::kMillisecond);

// The frame's preview of the photo it has just written, read back from the writable folder as
// the preview does: its size and its file's bytes, the pixels waiting until it is drawn. The
// baseline decodes the whole file, as the preview did before.
std::string photoOfTheBride(DressedBride& bride) {
    bride.engine().capture().captureScreen("GalleryImageName.png", nullptr);
    bride.engine().stepFrame();
    return (bride.engine().files().writableFolder() / "GalleryImageName.png").string();
}

void BM_PreviewOfThePhoto(benchmark::State& state) {
    DressedBride bride;
    const std::string photo = photoOfTheBride(bride);
    for (auto _ : state) {
        std::shared_ptr<const engine::Texture> preview = bride.engine().textures().get(photo);
        benchmark::DoNotOptimize(preview.get());
    }
}
BENCHMARK(BM_PreviewOfThePhoto)->Unit(benchmark::kMillisecond);

void BM_BaselineDecodeThePhoto(benchmark::State& state) {
    DressedBride bride;
    const std::string photo = photoOfTheBride(bride);
    int width = 0;
    int height = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> rgba;
        benchmark::DoNotOptimize(engine::readPng(photo, width, height, rgba));
    }
}
BENCHMARK(BM_BaselineDecodeThePhoto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
