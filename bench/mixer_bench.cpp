// Mixing one 20 ms buffer (960 frames of 48 kHz stereo) into 16-bit samples, as the window's
// speakers and the sound track take it a frame at a time: the music and 16 effect voices of
// the package's stand-ins (the story's sparkles, phrases and the rubbing loop), with the music
// synthesised or decoded from an MP3 file. The baseline is the same buffer with nothing
// playing: clearing, limiting and converting it. Target: 0.2 ms (1% of a core) for 16 voices.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/Mixer.hpp"
#include "audio/SoundFile.hpp"
#include "audio/Synth.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/support/TempFolder.hpp"

namespace {

constexpr std::size_t kFrames = 960;
const char* const kEffects[] = {"sparkle",   "twinkle", "glitter", "phraseHello",
                                "phraseWow", "giggle",  "rubbing", "chime"};

engine::SoundManifest packageSounds() {
    engine::SoundManifest manifest;
    manifest.load(std::string(ORVELLE_PACKAGE_DIR) + "/sounds.d/voices.txt");
    return manifest;
}

// Sixteen looping voices, two of each effect, at pitches and pans of their own.
void addVoices(engine::Mixer& mixer, const engine::SoundManifest& manifest) {
    for (int i = 0; i < 16; ++i) {
        engine::SynthStream voice(*manifest.voice(kEffects[i % 8]), 2.0);
        auto clip = std::make_shared<const engine::Clip>(engine::readWhole(voice, 96000));
        mixer.playEffect(clip, {.loop = true,
                                .pitch = 1.0f + 0.03f * static_cast<float>(i),
                                .pan = static_cast<float>(i % 3) - 1.0f,
                                .gain = 0.8f});
    }
}

void mixBuffers(benchmark::State& state, engine::Mixer& mixer) {
    std::vector<float> mixed(kFrames * 2);
    std::vector<std::int16_t> pcm(kFrames * 2);
    for (auto _ : state) {
        mixer.mix(mixed);
        engine::limitToPcm(mixed, pcm);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.liveVoices());
}

void BM_MixNothing(benchmark::State& state) {
    engine::Mixer mixer;
    mixBuffers(state, mixer);
}
BENCHMARK(BM_MixNothing)->Unit(benchmark::kMicrosecond);

void BM_Mix16VoicesAndSynthesisedMusic(benchmark::State& state) {
    const engine::SoundManifest manifest = packageSounds();
    engine::Mixer mixer;
    mixer.playMusic(std::make_unique<engine::SynthStream>(*manifest.voice("gentleTheme"), 16),
                    "theme", true);
    addVoices(mixer, manifest);
    mixBuffers(state, mixer);
}
BENCHMARK(BM_Mix16VoicesAndSynthesisedMusic)->Unit(benchmark::kMicrosecond);

// Ten seconds of 44.1 kHz stereo as an MP3, decoded and resampled as it plays.
void BM_Mix16VoicesAndMp3Music(benchmark::State& state) {
    enginetest::TempFolder folder("orvelle-mixer-bench");
    const auto file = folder.path() / "music.mp3";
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
    auto opened = engine::SoundFile::open(file);
    engine::Mixer mixer;
    mixer.playMusic(std::move(std::get<std::unique_ptr<engine::SoundFile>>(opened)), "mp3", true);
    addVoices(mixer, packageSounds());
    mixBuffers(state, mixer);
}
BENCHMARK(BM_Mix16VoicesAndMp3Music)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
