// The built-in story played in-process, as `orvelle play` plays it, and how many times faster
// than real time it runs: the story's game time over the wall time of launching, playing and
// tearing down the device. With its photos at 1920×1080, and with the photos shrunk to 96×54
// (the same 16:9 screen, 1/400 of the pixels), which leaves the rest of the story as it is.
// Counts the photos and those showing particles. Each on a writable folder in memory (tmpfs), so
// that the figure is the program's, and on the disk, where replacing the settings file waits on the
// file system of this busy machine. With the sound track too (`orvelle play --audio`): every
// frame mixed and written as a WAV file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "EventLog.hpp"
#include "Runner.hpp"
#include "ScenarioParser.hpp"
#include "Story.hpp"
#include "app/StartHook.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/TempFolder.hpp"
#include "host/Device.hpp"

namespace {

enum class Folder { Memory, Disk };
enum class Sound { None, Track };

// The particles alive in the running scene, which a photo taken now shows.
std::size_t particlesAlive(const engine::Node& node) {
    std::size_t alive = 0;
    if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&node)) {
        alive += node.visible() ? effect->alive() : 0;
    }
    for (const auto& child : node.children()) {
        alive += child->visible() ? particlesAlive(*child) : 0;
    }
    return alive;
}

std::size_t particlesAlive(host::Device& device) {
    return device.scene() ? particlesAlive(*device.scene()) : 0;
}

void playStory(benchmark::State& state, engine::Size screen, Folder where,
               Sound sound = Sound::None) {
    const orvelle::ParseOutcome parsed =
        orvelle::parseScenario(orvelle::builtInStory(), std::string(orvelle::kStoryName));
    const auto& story = std::get<orvelle::Scenario>(parsed);
    double gameSeconds = 0;
    int photos = 0;
    int photosWithParticles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // On the disk the device makes its own folder under the temporary one.
        std::optional<enginetest::TempFolder> inMemory;
        if (where == Folder::Memory) {
            inMemory.emplace("orvelle-story", "/dev/shm");
        }
        std::unique_ptr<engine::WavFile> track;
        if (sound == Sound::Track) {
            track = std::get<std::unique_ptr<engine::WavFile>>(
                engine::WavFile::create(inMemory->path() / "track.wav"));
        }
        host::Device device(
            {.startHook = &createGameApplication,
             .package = ORVELLE_PACKAGE_DIR,
             .writableFolder = inMemory ? inMemory->path() : std::filesystem::path{},
             .screen = screen,
             .strict = true,
             .sound = track.get()});
        device.host().setQuiet(true);
        orvelle::EventLog log;
        log.addListener([&](const engine::JournalEntry& entry) {
            if (entry.event == "photo written") {
                ++photos;
                photosWithParticles += particlesAlive(device) > 0 ? 1 : 0;
            }
        });
        const orvelle::RunResult result = orvelle::Runner(device, log, {}).run(story);
        log.follow(nullptr);
        if (result.status != orvelle::RunStatus::Passed) {
            state.SkipWithError(("the story failed: " + result.message).c_str());
            return;
        }
        gameSeconds += static_cast<double>(device.engine().frame()) / 60;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["game s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x real time"] = gameSeconds / wall;
    state.counters["photos with particles"] =
        benchmark::Counter(photosWithParticles, benchmark::Counter::kAvgIterations);
    state.counters["photos"] = benchmark::Counter(photos, benchmark::Counter::kAvgIterations);
}

void BM_StoryWithPhotos(benchmark::State& state) {
    playStory(state, {1920, 1080}, Folder::Memory);
}
BENCHMARK(BM_StoryWithPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoryWithTinyPhotos(benchmark::State& state) {
    playStory(state, {96, 54}, Folder::Memory);
}
BENCHMARK(BM_StoryWithTinyPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoryWithTinyPhotosAndSoundTrack(benchmark::State& state) {
    playStory(state, {96, 54}, Folder::Memory, Sound::Track);
}
BENCHMARK(BM_StoryWithTinyPhotosAndSoundTrack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoryWithPhotosAndSoundTrack(benchmark::State& state) {
    playStory(state, {1920, 1080}, Folder::Memory, Sound::Track);
}
BENCHMARK(BM_StoryWithPhotosAndSoundTrack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoryWithPhotosOnDisk(benchmark::State& state) {
    playStory(state, {1920, 1080}, Folder::Disk);
}
BENCHMARK(BM_StoryWithPhotosOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoryWithTinyPhotosOnDisk(benchmark::State& state) {
    playStory(state, {96, 54}, Folder::Disk);
}
BENCHMARK(BM_StoryWithTinyPhotosOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
