#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Recent.hpp"

namespace engine {

class Engine;

// One thing that happened to the sound, with its game time.
struct AudioEvent {
    enum class Kind { MusicStarted, MusicStopped, MusicVolume, EffectStarted, EffectsStopped };
    Kind kind;
    double time = 0;
    std::string file{};  // as the game named it
    bool loop = false;
    float volume = 1;
    int effectId = 0;
    // For EffectsStopped: the effects that were still playing when cut.
    std::vector<std::string> cut{};
};

// Background music and sound effects, recorded rather than played. Sounds are checked
// against the package's sound manifest, which also gives each one its duration.
class Audio {
  public:
    explicit Audio(Engine& engine);

    void playMusic(std::string_view file, bool loop);
    // The file stays loaded; a later playMusic starts over.
    void stopMusic();
    bool musicPlaying() const { return musicPlaying_; }
    // The music file now playing, whatever the volume.
    std::optional<std::string> music() const;
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    int playEffect(std::string_view file, bool loop, float pitch = 1, float pan = 0,
                   float gain = 1);
    void stopAllEffects();
    // Effects that are playing now (looping ones, or ones whose duration has not run out).
    std::vector<std::string> playingEffects() const;

    // The latest events, oldest first; older ones are dropped so the list stays bounded.
    const Recent<AudioEvent>& events() const { return events_; }
    static constexpr std::size_t kKeptEvents = 64;

  private:
    struct Effect {
        int id;
        std::string file;
        bool loop;
        double started;
        double seconds;
        bool stopped = false;
    };
    double now() const;
    // The sound's length from the manifest; an unknown sound is reported as a packaging fault.
    double lengthOf(std::string_view file);
    bool stillPlaying(const Effect& effect) const;

    Engine& engine_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    std::vector<Effect> effects_;
    Recent<AudioEvent> events_{kKeptEvents};
    int nextEffect_ = 1;
};

}  // namespace engine
