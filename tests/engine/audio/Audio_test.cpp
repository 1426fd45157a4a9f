/*
 * Checks what the audio system reports about its sounds, not the samples it mixes. The fixture
 * writes a small package to a temporary folder and starts an engine on it; a test then asks for
 * sounds through audio() and moves time on with run->frames(), 60 frames to the second. Results
 * are read back as the effects still playing, the current music, the recorded events, the journal
 * and the faults, so one call is often checked from several sides. AudioVolume runs the same
 * fixture over a table of volumes.
 */
#include "engine/audio/Audio.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Files.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Faults.hpp"
#include "engine/core/Journal.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::AudioEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tenth of a second of a real sound file (a WAV, whatever its name says).
void writeRealSound(const std::filesystem::path& file) {
    auto created = engine::WavFile::create(file);
    // A failed ASSERT here only leaves this helper; the calling constructor carries on.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::WavFile>>(created));
    auto& wav = std::get<std::unique_ptr<engine::WavFile>>(created);
    // 4800 frames of two interleaved channels, 9600 values in all; at 48 kHz that is 4800 / 48000
    // = 0.1 s. The parentheses matter: braces would make a list of two values.
    const std::vector<std::int16_t> samples(4800 * 2, 1000);
    wav->write(samples);
    ASSERT_TRUE(wav->close());
}

// An engine on a package of a few sounds of known length, found through "sounds".
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        std::filesystem::create_directory(package.path() / "sounds");
        // Each line gives a path and a length in seconds. The temporary stream is closed at the
        // end of this statement, so the text is on disk before the engine is built below.
        std::ofstream(package.path() / "sounds.txt") << "sounds/pop.mp3 0.5\n"
                                                        "sounds/long.mp3 3\n"
                                                        "sounds/tick.mp3 0.2\n"
                                                        "sounds/bg.mp3 60\n";
        writeRealSound(package.path() / "sounds" / "real.ogg");
        run = std::make_unique<enginetest::TestEngine>(enginetest::TestEngineDesc{
            .package = package.path(), .pictures = std::nullopt, .strict = false});
        // Lets the tests say "pop.mp3" for the manifest's "sounds/pop.mp3".
        engine().files().addSearchPath("sounds");
    }

    engine::Engine& engine() { return run->engine(); }
    engine::Audio& audio() { return engine().audio(); }

    // The fields of every journal entry of that event, in order.
    std::vector<std::vector<std::pair<std::string, std::string>>> journalled(
        std::string_view event) {
        std::vector<std::vector<std::pair<std::string, std::string>>> found;
        for (const engine::JournalEntry& entry : engine().journal().entries()) {
            // The name must match as a whole, so "music" does not bring in "music volume" or
            // "music stopped".
            if (entry.event == event) {
                found.push_back(entry.fields);
            }
        }
        return found;
    }

    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Declared before run, so it exists when the engine is built on its path and is destroyed only
    // after the engine.
    enginetest::TempFolder package{"orvelle-sounds"};
    std::unique_ptr<enginetest::TestEngine> run;
};

TEST_F(AudioTest, AnEffectPlaysUntilItsDurationHasRunOutExactlyOnItsFrame) {
    audio().playEffect("pop.mp3", false);
    audio().playEffect("long.mp3", false);

    // One frame short of the end: 29 / 60 s is about 0.483 s, still under the 0.5 s of "pop.mp3".
    run->frames(29);
    EXPECT_THAT(audio().playingEffects(), ElementsAre("pop.mp3", "long.mp3"));
    run->frames(1);  // 30 frames: the 0.5 s of "pop.mp3" are over
    EXPECT_THAT(audio().playingEffects(), ElementsAre("long.mp3"));
    run->frames(150);  // 3 s
    EXPECT_THAT(audio().playingEffects(), IsEmpty());
}

TEST_F(AudioTest, StoppingAllEffectsLogsOnlyWhatWasStillPlaying) {
    audio().playEffect("pop.mp3", false);
    audio().playEffect("tick.mp3", true);
    audio().playEffect("long.mp3", false);
    // One second: "pop.mp3" (0.5 s) has ended by itself, "tick.mp3" (0.2 s) is kept alive by its
    // loop and "long.mp3" has two seconds left.
    run->frames(60);

    audio().stopAllEffects();

    EXPECT_THAT(audio().playingEffects(), IsEmpty());
    const AudioEvent& stopped = audio().events().back();
    EXPECT_EQ(stopped.kind, AudioEvent::Kind::EffectsStopped);
    EXPECT_NEAR(stopped.time, 1.0, 1e-9);
    EXPECT_THAT(stopped.cut, ElementsAre("tick.mp3", "long.mp3"));
    EXPECT_THAT(journalled("effects stopped"), ElementsAre(Fields{{"cut", "tick.mp3, long.mp3"}}));

    // Nothing is left to cut a second time; a new effect plays as usual.
    audio().stopAllEffects();
    // This has to be a new event: the one from the first stop still lists two names, so a stop
    // with nothing to cut is recorded too.
    EXPECT_THAT(audio().events().back().cut, IsEmpty());
    audio().playEffect("pop.mp3", false);
    EXPECT_THAT(audio().playingEffects(), ElementsAre("pop.mp3"));
}

TEST_F(AudioTest, EachEffectIsRecordedWithItsIdTimeAndLoop) {
    const int first = audio().playEffect("pop.mp3", false);
    run->frames(6);
    // Six frames at 60 a second put this start at 0.1 s. The three numbers after the loop flag
    // leave no field in the journal entry checked below.
    const int second = audio().playEffect("tick.mp3", true, 1.5f, -1, 0.5f);

    EXPECT_NE(first, second);
    // Fatal on failure, because back() on an empty list is undefined.
    ASSERT_EQ(audio().events().size(), 2u);
    const AudioEvent& late = audio().events().back();
    EXPECT_EQ(late.kind, AudioEvent::Kind::EffectStarted);
    EXPECT_EQ(late.file, "tick.mp3");
    EXPECT_TRUE(late.loop);
    EXPECT_EQ(late.effectId, second);
    EXPECT_NEAR(late.time, 0.1, 1e-9);
    EXPECT_THAT(journalled("effect started"),
                ElementsAre(Fields{{"file", "pop.mp3"}, {"loop", "false"}},
                            Fields{{"file", "tick.mp3"}, {"loop", "true"}}));
}

TEST_F(AudioTest, AnUnknownSoundIsAPackagingFaultYetStillRecordedAsPlayed) {
    audio().playEffect("missing.mp3", false);
    audio().playMusic("gone.mp3", true);

    // One fault for the effect and one for the music, in the order they were asked for.
    ASSERT_EQ(engine().faults().all().size(), 2u);
    const engine::Fault& fault = engine().faults().all()[0];
    EXPECT_EQ(fault.kind, "sound");
    EXPECT_EQ(fault.what, "missing.mp3");
    EXPECT_THAT(fault.lookedIn, ::testing::HasSubstr("sounds"));
    EXPECT_EQ(journalled("effect started").size(), 1u);
    EXPECT_EQ(audio().music(), "gone.mp3");
    // Without a length it is over at once, so there is nothing to cut.
    EXPECT_THAT(audio().playingEffects(), IsEmpty());
}

TEST_F(AudioTest, ARealSoundFileNeedsNoManifestEntry) {
    // "real.ogg" is not in sounds.txt. It is found once through the search path and once by its
    // path from the package root, as an effect and as music.
    audio().playEffect("real.ogg", false);
    audio().playMusic("sounds/real.ogg", false);
    EXPECT_THAT(engine().faults().all(), IsEmpty());
}

TEST_F(AudioTest, MusicKeepsItsFileWhateverTheVolumeUntilStopped) {
    audio().playMusic("bg.mp3", true);
    audio().setMusicVolume(0);

    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_EQ(audio().music(), "bg.mp3");
    EXPECT_EQ(audio().musicVolume(), 0.0f);

    audio().stopMusic();
    EXPECT_FALSE(audio().musicPlaying());
    // Stopped music gives no value at all, not an empty name.
    EXPECT_EQ(audio().music(), std::nullopt);
    audio().playMusic("bg.mp3", false);
    EXPECT_EQ(audio().music(), "bg.mp3");

    std::vector<AudioEvent::Kind> kinds;
    for (const AudioEvent& event : audio().events()) {
        kinds.push_back(event.kind);
    }
    // One event for each of the four calls, in call order; reading the state in between adds none.
    EXPECT_THAT(kinds, ElementsAre(AudioEvent::Kind::MusicStarted, AudioEvent::Kind::MusicVolume,
                                   AudioEvent::Kind::MusicStopped, AudioEvent::Kind::MusicStarted));
    EXPECT_THAT(journalled("music"), ElementsAre(Fields{{"file", "bg.mp3"}, {"loop", "true"}},
                                                 Fields{{"file", "bg.mp3"}, {"loop", "false"}}));
    EXPECT_EQ(journalled("music stopped").size(), 1u);
}

// A volume to set, the volume expected back and its text in the journal.
struct VolumeCase {
    float asked;
    float kept;
    const char* journalled;
};

class AudioVolume : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolume, IsKeptWithinZeroToOne) {
    audio().setMusicVolume(GetParam().asked);
    // Compared exactly: 0, 0.25 and 1 have exact float values, and a clamped volume lands right on
    // a bound.
    EXPECT_EQ(audio().musicVolume(), GetParam().kept);
    EXPECT_EQ(audio().events().back().volume, GetParam().kept);
    EXPECT_THAT(journalled("music volume"), ElementsAre(Fields{{"volume", GetParam().journalled}}));
}

// Both bounds, a value between them and one beyond each side: -0.5 is kept as 0 and 1.5 as 1.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolume,
                         ::testing::Values(VolumeCase{0.0f, 0.0f, "0"}, VolumeCase{1.0f, 1.0f, "1"},
                                           VolumeCase{0.25f, 0.25f, "0.25"},
                                           VolumeCase{-0.5f, 0.0f, "0"},
                                           VolumeCase{1.5f, 1.0f, "1"}));

}  // namespace
