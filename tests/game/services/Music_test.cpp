// The sound button and the music switch, in the hub and an activity.
#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"
#include "kit/ActivityFrame.hpp"

namespace gametest {
namespace {

class SoundButton : public GameTest {
  protected:
    engine::MenuItem* item() const {
        return dynamic_cast<engine::MenuItem*>(device.node("soundItem"));
    }
    int musicStarts(std::size_t since) const {
        const auto events = audioSince(since);
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [](const engine::AudioEvent& event) {
                return event.kind == engine::AudioEvent::Kind::MusicStarted;
            }));
    }
};

TEST_F(SoundButton, SwitchingOffSilencesThePlayingMusicAtOnceAndIsRemembered) {
    toHub();
    ASSERT_NE(item(), nullptr);
    ASSERT_TRUE(audio().musicPlaying());
    device.tap("soundItem");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_FALSE(settings().getBool("soundState", true));
    EXPECT_EQ(item()->normalPicture(), "soundOff.png");
    EXPECT_EQ(item()->pressedPicture(), "soundOff.png");

    // The next scene starts no music while the switch is off, and its button shows it off.
    const std::size_t sounds = audioMark();
    toActivity("cakeDecoration", "GamePlaySceneCake");
    EXPECT_EQ(musicStarts(sounds), 0);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_EQ(item()->normalPicture(), "soundOff.png");

    device.tap("soundItem");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_TRUE(settings().getBool("soundState"));
    EXPECT_EQ(item()->normalPicture(), "soundOn.png");
}

TEST_F(SoundButton, WithTheGateClosedAPressAnimatesButChangesNothing) {
    toHub();
    settings().setBool("touchState", false);  // as a scene does around a sequence
    device.tap("soundItem");
    EXPECT_GT(item()->runningActions(), 0u) << "the press animation runs";
    EXPECT_TRUE(settings().getBool("soundState"));
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_EQ(item()->normalPicture(), "soundOn.png");
    device.advance(0.5);
    EXPECT_DOUBLE_EQ(item()->scaleX(), 1.0) << "back to its size";
}

TEST_F(SoundButton, AHiddenButtonIsAlsoDisabled) {
    toHub();
    toActivity("makeUp", "GamePlaySceneMakeUp");
    device.advance(0.1);
    // What the scene does once the player has made something worth a photo.
    dynamic_cast<ActivityFrame&>(*device.layer()).offerCamera();
    const engine::Vec2 sound = centreOf("soundItem");
    device.tap("cameraButton");  // the photo hides the button until the capture is written
    ASSERT_EQ(device.engine().capture().pending(), 1u);
    EXPECT_FALSE(device.node("soundMenu")->visible());
    device.tap(sound);
    EXPECT_TRUE(settings().getBool("soundState"));
    device.frames(2);
    EXPECT_TRUE(device.node("soundMenu")->visible());
    device.tap(sound);
    EXPECT_FALSE(settings().getBool("soundState", true));
}

TEST_F(SoundButton, EffectsPlayWhateverTheSwitchSays) {
    toHub();
    device.tap("soundItem");
    ASSERT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    const std::size_t sounds = audioMark();
    device.tap("homeButton");
    const std::vector<std::string> effects = effectsSince(sounds);
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/selection.mp3"), effects.end());
}

}  // namespace
}  // namespace gametest
