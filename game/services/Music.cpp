/*
 * Keeps one sound switch in step across a member, the stored settings and the two audio volumes.
 * Playing, stopping and direct volume changes first pass through a check of the scene's voice,
 * while construction and the button's toggle set the volumes directly. The button must be added
 * before the toggle runs, since the toggle animates it and swaps its pictures.
 */
#include "services/Music.hpp"

#include <string>

#include "engine/action/Actions.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/store/Settings.hpp"
#include "services/SceneVoice.hpp"
#include "services/SettingKeys.hpp"

namespace {

constexpr std::string_view kPictureOn = "soundOn.png";
constexpr std::string_view kPictureOff = "soundOff.png";
constexpr int kButtonDepth = 2;

}  // namespace

Music::Music(engine::Engine& engine, const SceneVoice& voice)
    : soundOn(engine.settings().getBool(keys::soundState)),
      store(engine.settings()),
      audio_(engine.audio()),
      voice_(voice) {
    audio_.setMusicVolume(soundOn ? 1.0f : 0.0f);
    audio_.setEffectsVolume(soundOn ? 1.0f : 0.0f);
}

// Asked anew on each call, so a scene that falls silent later is cut off from its next request
// onwards.
engine::Audio* Music::speaking() {
    return voice_.silent() ? nullptr : &audio_;
}

void Music::playbackGroundMusic(std::string_view path) {
    if (engine::Audio* audio = speaking(); audio && soundOn) {
        audio->playMusic(path, true);
    }
}

void Music::stopbackGroundMusic() {
    if (engine::Audio* audio = speaking(); audio && soundOn) {
        audio->stopMusic();
    }
}

void Music::setbackGroundMusicVolume(float volume) {
    if (engine::Audio* audio = speaking()) {
        audio->setMusicVolume(volume);
    }
}

// The switch is not tested here: while it is off, the zero effects volume is what mutes the sound.
void Music::playEffect(std::string_view path, bool loop) {
    if (engine::Audio* audio = speaking()) {
        audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    }
}

void Music::stopAllEffect() {
    if (engine::Audio* audio = speaking()) {
        audio->stopAllEffects();
    }
}

void Music::addSoundButton(double x, double y, engine::Node& layer) {
    engine::Engine& engine = layer.engine();
    const std::string_view picture = soundOn ? kPictureOn : kPictureOff;
    // The callback captures this object, so it must live as long as the button can be pressed.
    auto item = engine::MenuItem::create(
        engine, picture, picture, [this](engine::MenuItem& sender) { menuSoundCallback(sender); });
    item->setName("soundItem");
    item->setPosition({x, y});
    // The raw pointer is taken before the item moves into the menu, which then owns it.
    soundItem = item.get();
    auto menu = engine::Menu::create(engine);
    menu->setName("soundMenu");
    menu->setPosition({0, 0});
    menu->addChild(std::move(item));
    soundMenu = layer.addChild(std::move(menu), kButtonDepth);
}

void Music::showSoundBtn() {
    if (soundMenu) {
        soundMenu->setVisible(true);
        soundMenu->setEnabled(true);
    }
}

void Music::hideSoundBtn() {
    if (soundMenu) {
        soundMenu->setVisible(false);
        soundMenu->setEnabled(false);
    }
}

void Music::menuSoundCallback(engine::MenuItem& sender) {
    // Before a button exists soundItem is null and matches no sender, so the toggle is not reached
    // from here.
    if (&sender == soundItem) {
        toggleSound();
    }
}

void Music::toggleSound() {
    using namespace engine::act;
    const bool gateOpen = store.getBool(keys::touchState, true);
    // The press shows even when the gate is closed: 0.2 s down to 0.8, then 0.2 s back to full
    // size.
    soundItem->run(sequence(cubicInOut(scaleTo(0.2, 0.8)), cubicInOut(scaleTo(0.2, 1.0))));
    if (!gateOpen) {
        return;
    }
    soundOn = !soundOn;
    // Stored at once, so the next service constructed starts with the player's choice.
    store.setBool(keys::soundState, soundOn);
    audio_.setMusicVolume(soundOn ? 1.0f : 0.0f);
    audio_.setEffectsVolume(soundOn ? 1.0f : 0.0f);
    const std::string_view picture = soundOn ? kPictureOn : kPictureOff;
    soundItem->setNormalPicture(picture);
    soundItem->setPressedPicture(picture);
}
