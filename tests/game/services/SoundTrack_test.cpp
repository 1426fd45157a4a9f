// The game's sound track written as a WAV file while it plays, then read back and measured
// frame by frame (800 frames of sound to a frame of the game).
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/audio/WavFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/support/TempFolder.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

constexpr std::size_t kFrameSamples = 800 * 2;

// The WAV file the device writes to; made before the device, closed after it.
struct SoundTrackFile {
    SoundTrackFile()
        : wav(std::get<std::unique_ptr<engine::WavFile>>(
              engine::WavFile::create(folder.path() / "track.wav"))) {}
    enginetest::TempFolder folder{"orvelle-track"};
    std::unique_ptr<engine::WavFile> wav;
};

host::DeviceDesc withSound(engine::SoundOutput* output) {
    host::DeviceDesc desc = gameDevice({192, 128});
    desc.sound = output;
    return desc;
}

class SoundTrack : public SoundTrackFile, public GameTest {
  protected:
    SoundTrack() : GameTest(withSound(wav.get())) {}

    std::size_t frame() const { return static_cast<std::size_t>(device.engine().frame()); }

    // Ends the run and reads the file back: interleaved 16-bit samples.
    std::vector<std::int16_t> heard() {
        device.advance(0);
        EXPECT_TRUE(wav->close());
        SF_INFO info{};
        SNDFILE* in = sf_open((folder.path() / "track.wav").c_str(), SFM_READ, &info);
        EXPECT_NE(in, nullptr);
        EXPECT_EQ(info.samplerate, 48000);
        EXPECT_EQ(info.channels, 2);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * 2);
        sf_readf_short(in, samples.data(), info.frames);
        sf_close(in);
        return samples;
    }

    // The loudest sample of game frames [from, until).
    static int peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t until) {
        int most = 0;
        for (std::size_t i = from * kFrameSamples; i < until * kFrameSamples && i < samples.size();
             ++i) {
            most = std::max(most, std::abs(static_cast<int>(samples[i])));
        }
        return most;
    }
};

TEST_F(SoundTrack, SilentBeforeTheFirstSoundThenTheMusic) {
    toMainMenu();
    const std::size_t shown = frame();
    device.advance(1);
    const std::vector<std::int16_t> track = heard();

    const std::size_t firstSound =
        static_cast<std::size_t>(std::distance(
            track.begin(), std::find_if(track.begin(), track.end(),
                                        [](std::int16_t sample) { return sample != 0; }))) /
        kFrameSamples;
    // Nothing is asked for before the title screen: the start-up and the splash are silent.
    EXPECT_GT(firstSound, 30u);
    EXPECT_LE(firstSound, shown);
    EXPECT_GT(peak(track, shown, shown + 60), 3000);
}

TEST_F(SoundTrack, TheSoundButtonSilencesMusicAndEffectsAndBringsThemBack) {
    toHub();
    device.advance(1);
    const std::size_t off = frame();
    device.tap("soundItem");
    device.advance(1);
    const std::size_t effect = frame();
    device.engine().audio().playEffect("sounds/selection.mp3", false);
    device.advance(1);
    const std::size_t on = frame();
    device.tap("soundItem");
    device.advance(1);
    const std::vector<std::int16_t> track = heard();

    EXPECT_GT(peak(track, off - 30, off), 3000);
    // Within a frame of the tap the volumes have gone to nothing, the click included.
    EXPECT_EQ(peak(track, off + 1, on), 0) << "frames " << off + 1 << " to " << on;
    EXPECT_GE(effect, off + 1);
    EXPECT_GT(peak(track, on + 1, on + 60), 3000);
}

TEST_F(SoundTrack, NothingIsHeardWhileTheGameIsInTheBackground) {
    toHub();
    device.background();
    const std::size_t away = frame();
    device.advance(2);
    const std::size_t back = frame();
    device.foreground();
    device.advance(1);
    const std::vector<std::int16_t> track = heard();

    // The loop stands still, so the track counts the device's frames, not the game's.
    EXPECT_EQ(back, away);
    const std::size_t awayFrames = 120;
    const std::size_t total = track.size() / kFrameSamples;
    EXPECT_GT(peak(track, total - 60, total), 3000);
    EXPECT_EQ(peak(track, total - 60 - awayFrames, total - 60), 0);
    EXPECT_GT(peak(track, total - 90 - awayFrames, total - 60 - awayFrames), 3000);
}

TEST_F(SoundTrack, AButtonsClickIsHeardWithinAFrameOfTheTap) {
    toHub();
    device.tap("soundItem");  // the music off, so that the click stands alone
    device.advance(1);
    device.tap("soundItem");  // the switch on again: effects heard, the music still silent
    device.advance(1);
    device.engine().audio().stopMusic();
    device.advance(0.5);
    const std::size_t tapped = frame();
    device.tap("homeButton");
    device.advance(0.5);
    const std::vector<std::int16_t> track = heard();

    EXPECT_EQ(peak(track, tapped - 20, tapped), 0);
    EXPECT_GT(peak(track, tapped, tapped + 1), 3000);
}

}  // namespace
}  // namespace gametest
