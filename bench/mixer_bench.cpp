// Mixing one 20 ms buffer (960 frames of 48 kHz stereo) into 16-bit samples, as the window's
// speakers and the sound track take it, through the engine's audio: the music and 16 looping
// effects of the package's stand-ins (the story's sparkles, phrases and chimes), with the music
// synthesised or decoded from an MP3 file. The baseline is the same buffer with nothing
// playing: clearing, limiting and converting it. Target: 0.2 ms (1% of a core) for 16 voices.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/support/TempFolder.hpp"
#include "support/BenchPlatform.hpp"

namespace {

// The package's stand-in effects the story plays most: sparkles, twinkles, phrases, chimes.
const char* const kEffects[] = {"sounds/dressUp/1.mp3",           "sounds/dressUp/2.mp3",
                                "sounds/dressUp/3.mp3",           "sounds/cakeMaking/4.mp3",
                                "sounds/dress-up/speaking/3.mp3", "sounds/dressUp/speaking/2.mp3",
                                "sounds/selection1.mp3",          "sounds/measurement/2.mp3"};

// Takes the mixed blocks and keeps the last sample, so that the mixing cannot be left out.
class Sink : public engine::SoundOutput {
  public:
    void write(std::span<const std::int16_t> samples) override {
        blocks_ += 1;
        last_ = samples.empty() ? 0 : samples.back();
        benchmark::DoNotOptimize(last_);
    }
    long blocks() const { return blocks_; }

  private:
    long blocks_ = 0;
    std::int16_t last_ = 0;
};

// An engine on `package` whose audio mixes into a sink; `music` plays, and 16 looping effects
// when asked, two of each kind at pitches and pans of their own.
class Speakers {
  public:
    Speakers(const std::filesystem::path& package, bool withVoices)
        : engine_(platform_, {.packageRoot = package}) {
        engine::Audio& audio = engine_.audio();
        audio.setOutput(&sink_);
        if (!withVoices) {
            return;
        }
        audio.playMusic("sounds/bg.mp3", true);
        for (int i = 0; i < 16; ++i) {
            audio.playEffect(kEffects[i % 8], true, 1.0f + 0.03f * static_cast<float>(i),
                             static_cast<float>(i % 3) - 1.0f, 0.8f);
        }
    }
    ~Speakers() { engine_.audio().setOutput(nullptr); }

    // One 20 ms buffer of the game's sound, as the engine hands it on.
    void mixBuffer() { engine_.audio().advanceFrame(0.02, false); }
    long blocks() const { return sink_.blocks(); }

  private:
    BenchPlatform platform_{"mixer-bench"};
    engine::Engine engine_;
    Sink sink_;
};

void mixBuffers(benchmark::State& state, Speakers& speakers) {
    for (auto _ : state) {
        speakers.mixBuffer();
    }
    state.counters["blocks"] = benchmark::Counter(static_cast<double>(speakers.blocks()),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_MixNothing(benchmark::State& state) {
    Speakers speakers(ORVELLE_PACKAGE_DIR, false);
    mixBuffers(state, speakers);
}
BENCHMARK(BM_MixNothing)->Unit(benchmark::kMicrosecond);

void BM_Mix16VoicesAndSynthesisedMusic(benchmark::State& state) {
    Speakers speakers(ORVELLE_PACKAGE_DIR, true);
    mixBuffers(state, speakers);
}
BENCHMARK(BM_Mix16VoicesAndSynthesisedMusic)->Unit(benchmark::kMicrosecond);

// The package with its music as a real MP3 file of ten seconds of 44.1 kHz stereo, decoded and
// resampled as it plays.
void writeMp3(const std::filesystem::path& file) {
    SF_INFO info{.frames = 0,
                 .samplerate = 44100,
                 .channels = 2,
                 .format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
                 .sections = 0,
                 .seekable = 0};
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    std::vector<float> samples(44100 * 2 * 10);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 *
                                                        static_cast<double>(i / 2) / 44100));
    }
    sf_writef_float(out, samples.data(), 44100 * 10);
    sf_close(out);
}

void BM_Mix16VoicesAndMp3Music(benchmark::State& state) {
    enginetest::TempFolder folder("orvelle-mixer-bench");
    const auto package = folder.path() / "package";
    std::filesystem::copy(ORVELLE_PACKAGE_DIR, package, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(package / "sounds");
    writeMp3(package / "sounds" / "bg.mp3");
    Speakers speakers(package, true);
    mixBuffers(state, speakers);
}
BENCHMARK(BM_Mix16VoicesAndMp3Music)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
