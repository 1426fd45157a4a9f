#pragma once

#include <string_view>

namespace engine {
class Engine;
class Audio;
class Settings;
class Menu;
class MenuItem;
class Node;
}  // namespace engine

class SceneVoice;

// The click of the game's buttons.
inline constexpr std::string_view kSelectionSound = "sounds/selection.mp3";

// The audio service every scene carries: background music that obeys the player's switch,
// sound effects that are always asked for (and heard while the switch is on), and the sound
// button that flips and stores the switch. Once the scene's voice is silent (the scene has been
// left), it neither plays nor stops anything: the next scene's sounds are not its own to touch.
class Music {
  public:
    // Reads the switch from "soundState" and sets the music and effects volumes to match.
    // `voice` must outlive the service (it is the scene's own).
    Music(engine::Engine& engine, const SceneVoice& voice);
    virtual ~Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Loops `path` as background music, only while the switch is on.
    void playbackGroundMusic(std::string_view path);
    // Stops the music, only while the switch is on.
    void stopbackGroundMusic();
    void setbackGroundMusicVolume(float volume);
    // Plays an effect whatever the switch says; while it is off, the effect is silent.
    void playEffect(std::string_view path, bool loop = false);
    void stopAllEffect();

    // Builds the sound button at (x, y) in a menu added to `layer` at depth 2.
    void addSoundButton(double x, double y, engine::Node& layer);
    // Show or hide (and enable or disable) the button's menu; nothing without a button.
    void showSoundBtn();
    void hideSoundBtn();
    // The button's callback: toggles the switch when `sender` is the sound button.
    void menuSoundCallback(engine::MenuItem& sender);
    // Press animation always; while the scene-touch gate is open, flips and stores the switch.
    void toggleSound();

  protected:
    bool soundOn = false;
    // Owned by the layer's tree once the button is added.
    engine::MenuItem* soundItem = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::Settings& store;

  private:
    // The audio engine while the scene speaks, nothing once it has been left.
    engine::Audio* speaking();

    engine::Audio& audio_;
    const SceneVoice& voice_;
};
