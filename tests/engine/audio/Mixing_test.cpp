// The mixed sound as an output hears it, frame by frame, on a small package of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <type_traits>

#include "audio/Mixer.hpp"
#include "engine/assets/Files.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Faults.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

constexpr std::size_t kFrameSamples = 800 * 2;
constexpr double kToneHz = 480;  // whole periods in every 0.25 s
constexpr double kToneLevel = 0.4;

// Every block written, kept in order.
class Recording final : public engine::SoundOutput {
  public:
    void write(std::span<const std::int16_t> samples) override {
        blocks.emplace_back(samples.begin(), samples.end());
    }
    int peak(std::size_t block) const {
        int most = 0;
        for (std::int16_t sample : blocks.at(block)) {
            most = std::max(most, std::abs(static_cast<int>(sample)));
        }
        return most;
    }
    std::vector<std::int16_t> joined() const {
        std::vector<std::int16_t> all;
        for (const auto& block : blocks) {
            all.insert(all.end(), block.begin(), block.end());
        }
        return all;
    }
    std::vector<std::vector<std::int16_t>> blocks;
};

// A sine of `seconds` in a file of libsndfile's `format` (WAV, OGG/Vorbis, MP3).
void writeTone(const std::filesystem::path& file, int format, double seconds, int rate = 48000,
               double hz = kToneHz) {
    SF_INFO info{.frames = 0,
                 .samplerate = rate,
                 .channels = 1,
                 .format = format,
                 .sections = 0,
                 .seekable = 0};
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(
            kToneLevel * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
}

// An output and a file are held by whoever made them; the engine only points at them.
static_assert(!std::is_copy_constructible_v<engine::Audio>);
static_assert(!std::is_copy_constructible_v<engine::WavFile>);
static_assert(!std::is_move_constructible_v<engine::WavFile>);

class MixingTest : public ::testing::Test {
  protected:
    MixingTest() {
        std::filesystem::create_directory(package.path() / "sounds");
        std::ofstream(package.path() / "sounds.txt") << "sounds/click.mp3 0.2 click\n"
                                                        "voice click noise:pluck white 0 0.05 0.5\n"
                                                        "sounds/hum.mp3 1 hum\n"
                                                        "voice hum tone sine 300 0 1 0.5\n"
                                                        "sounds/quiet.mp3 0.5 hush\n"
                                                        "voice hush tone sine 300 0 0.5 0\n"
                                                        "sounds/bad.mp3 0.5 hum\n"
                                                        "sounds/nameless.mp3 0.5 undescribed\n";
        writeTone(package.path() / "sounds" / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.25);
        std::ofstream(package.path() / "sounds" / "bad.mp3") << "ID3 but no sound after it";
    }

    void start() {
        run = std::make_unique<enginetest::TestEngine>(enginetest::TestEngineDesc{
            .package = package.path(), .pictures = std::nullopt, .strict = false});
        engine().files().addSearchPath("sounds");
        audio().setOutput(&heard);
    }

    engine::Engine& engine() { return run->engine(); }
    engine::Audio& audio() { return engine().audio(); }

    enginetest::TempFolder package{"orvelle-mixing"};
    Recording heard;
    std::unique_ptr<enginetest::TestEngine> run;
};

TEST_F(MixingTest, EachFrameIsSilentUntilTheFirstSoundThenHoldsItsClick) {
    start();
    run->frames(10);
    audio().playEffect("click.mp3", false);
    run->frames(4);

    ASSERT_EQ(heard.blocks.size(), 14u);
    for (std::size_t block = 0; block < 10; ++block) {
        EXPECT_EQ(heard.peak(block), 0) << "block " << block;
    }
    EXPECT_EQ(heard.blocks[10].size(), kFrameSamples);
    // The click is asked for between frames 10 and 11: its energy is in the very next block.
    EXPECT_GT(heard.peak(10), 8000);
    EXPECT_EQ(heard.peak(13), 0);  // 0.05 s of click (three frames) are over
}

TEST_F(MixingTest, LoopedMusicRunsOnAcrossItsSeamWithoutAGapOrAJump) {
    start();
    audio().playMusic("tone.wav", true);
    run->frames(60);  // four times through the quarter second

    const std::vector<std::int16_t> all = heard.joined();
    // A sine of that level moves at most this much from one sample to the next.
    const double step = 2 * std::numbers::pi * kToneHz / 48000 * kToneLevel * 32767;
    int largest = 0;
    for (std::size_t i = 2; i < all.size(); i += 2) {
        largest = std::max(largest, std::abs(all[i] - all[i - 2]));
    }
    EXPECT_LE(largest, step * 1.05 + 2);
    for (std::size_t block = 0; block < heard.blocks.size(); ++block) {
        EXPECT_GT(heard.peak(block), 0.35 * 32767) << "a gap in block " << block;
    }
}

TEST_F(MixingTest, MusicOfAnotherRateKeepsItsPitch) {
    // One second of 441 Hz at 44.1 kHz, looped for two seconds of 48 kHz.
    writeTone(package.path() / "sounds" / "cd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
              441);
    start();
    audio().playMusic("cd.wav", true);
    run->frames(120);

    const std::vector<std::int16_t> all = heard.joined();
    int rises = 0;
    for (std::size_t i = 2; i < all.size(); i += 2) {
        rises += all[i - 2] < 0 && all[i] >= 0 ? 1 : 0;
    }
    EXPECT_NEAR(rises, 882, 2);  // played as it is, it would be 480 Hz
}

TEST_F(MixingTest, NothingIsHeardInTheBackgroundAndTheSoundGoesOnAfter) {
    start();
    audio().playMusic("hum.mp3", true);
    run->frames(5);
    engine().stopLoop();
    run->frames(5);
    engine().startLoop();
    run->frames(5);

    for (std::size_t block = 5; block < 10; ++block) {
        EXPECT_EQ(heard.peak(block), 0) << "block " << block;
    }
    // Held where it stood: the first frame back continues the fifth.
    EXPECT_GT(heard.peak(10), 8000);
    EXPECT_NEAR(std::abs(heard.blocks[10][0] - heard.blocks[4][kFrameSamples - 2]), 0, 800);
}

TEST_F(MixingTest, TheEffectsVolumeSilencesEffectsAndBringsThemBack) {
    start();
    audio().playEffect("hum.mp3", true);
    run->frames(2);
    audio().setEffectsVolume(0);
    run->frames(2);  // the first fades out
    audio().setEffectsVolume(1);
    run->frames(2);

    EXPECT_GT(heard.peak(1), 8000);
    EXPECT_EQ(heard.peak(3), 0);
    EXPECT_GT(heard.peak(5), 8000);
}

TEST_F(MixingTest, AHundredEffectsAtOnceStayBelowFullScale) {
    start();
    for (int i = 0; i < 100; ++i) {
        audio().playEffect("hum.mp3", false, 1.0f + 0.01f * static_cast<float>(i));
    }
    run->frames(30);

    EXPECT_LT(heard.peak(0), 32767);
    // Once the limiter holds them (within a millisecond), the peaks stay at its ceiling.
    for (std::size_t block = 1; block < heard.blocks.size(); ++block) {
        EXPECT_LE(heard.peak(block), 0.81 * 32767) << "block " << block;
        EXPECT_GT(heard.peak(block), 0) << "block " << block;
    }
}

TEST_F(MixingTest, ALoopingEffectStopsWithAllEffects) {
    start();
    audio().playEffect("hum.mp3", true);
    run->frames(90);  // past its second: it loops
    EXPECT_GT(heard.peak(89), 8000);
    audio().stopAllEffects();
    run->frames(3);

    EXPECT_EQ(heard.peak(91), 0);
    EXPECT_EQ(heard.peak(92), 0);
}

// A real file at a sound's path wins over its manifest entry, whatever its format.
class RealFiles : public MixingTest, public ::testing::WithParamInterface<int> {};

TEST_P(RealFiles, WinOverTheManifestsStandIn) {
    writeTone(package.path() / "sounds" / "quiet.mp3", GetParam(), 0.5);
    start();
    audio().playEffect("quiet.mp3", false);
    run->frames(10);

    EXPECT_THAT(engine().faults().all(), ::testing::IsEmpty());
    EXPECT_GT(heard.peak(5), 0.3 * 32767);
    EXPECT_LT(heard.peak(5), 0.5 * 32767);
}

INSTANTIATE_TEST_SUITE_P(Formats, RealFiles,
                         ::testing::Values(SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                           SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                                           SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III));

TEST_F(MixingTest, ADamagedFileIsAFaultWithItsPathAndItsStandInPlays) {
    start();
    audio().playEffect("bad.mp3", false);
    run->frames(10);

    ASSERT_EQ(engine().faults().all().size(), 1u);
    const engine::Fault& fault = engine().faults().all()[0];
    EXPECT_EQ(fault.kind, "sound");
    EXPECT_THAT(fault.lookedIn, ::testing::EndsWith("sounds/bad.mp3"));
    EXPECT_THAT(fault.detail, ::testing::HasSubstr("cannot be decoded"));
    EXPECT_GT(heard.peak(5), 8000);  // the hum of its manifest entry
}

TEST_F(MixingTest, AVoiceNoLineDescribesIsAFaultAndAPlainToneStandsIn) {
    start();
    audio().playEffect("nameless.mp3", false);
    run->frames(10);

    ASSERT_EQ(engine().faults().all().size(), 1u);
    EXPECT_THAT(engine().faults().all()[0].detail, ::testing::HasSubstr("\"undescribed\""));
    EXPECT_GT(heard.peak(1), 3000);
}

TEST(Mixer, PastItsVoicesTheOldestEffectGivesWay) {
    engine::Mixer mixer;
    auto loud = std::make_shared<const engine::Clip>(engine::Clip{
        .rate = 48000, .channels = 1, .samples = std::vector<std::int16_t>(4800, 16384)});
    auto faint = std::make_shared<const engine::Clip>(
        engine::Clip{.rate = 48000, .channels = 1, .samples = std::vector<std::int16_t>(4800, 33)});
    mixer.playEffect(loud, {.loop = true});
    for (std::size_t i = 1; i < engine::Mixer::kMaxVoices; ++i) {
        mixer.playEffect(faint, {.loop = true});
    }
    EXPECT_EQ(mixer.liveVoices(), engine::Mixer::kMaxVoices);
    mixer.playEffect(faint, {.loop = true});
    EXPECT_EQ(mixer.liveVoices(), engine::Mixer::kMaxVoices);

    // However many come within one block, no more than twice the live ones are mixed.
    for (int i = 0; i < 100; ++i) {
        mixer.playEffect(faint, {.loop = true});
    }
    EXPECT_EQ(mixer.liveVoices(), engine::Mixer::kMaxVoices);
    EXPECT_LE(mixer.voices(), 2 * engine::Mixer::kMaxVoices);

    std::vector<float> block(kFrameSamples);
    mixer.mix(block);  // those given way fade out over this block
    mixer.mix(block);
    EXPECT_NEAR(block[0], 33.0f / 32767 * engine::Mixer::kMaxVoices, 1e-4);
}

}  // namespace
