#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Recent.hpp"

namespace engine {

class Engine;
class Mixer;
class SoundBank;

// The sound the engine mixes: 48,000 frames a second, two channels, 16-bit samples.
inline constexpr int kSoundRate = 48000;
inline constexpr int kSoundChannels = 2;

// Where the mixed sound goes (a window's speakers, a WAV file of the run): one block a
// frame of interleaved left and right samples, in the order they are to be heard.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void write(std::span<const std::int16_t> samples) = 0;
};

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

// Background music and sound effects, recorded as events and mixed into sound. A sound is
// a real file of the package (WAV, OGG, MP3), or else a stand-in synthesised from the
// sound manifest, which also gives each one its duration. Nothing is mixed, decoded or
// synthesised until an output is given.
class Audio {
  public:
    explicit Audio(Engine& engine);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The mixed sound goes to `output` from the next frame on; nullptr: nowhere. It must
    // outlive the engine, or be taken back first. Music asked for before it is not heard.
    void setOutput(SoundOutput* output) { output_ = output; }
    // Called by the engine at the start of each frame: the frame's stretch of sound, from
    // what was asked until now, to the output; silence while `paused` (the game in the
    // background), with every sound held where it stood.
    void advanceFrame(double seconds, bool paused);

    void playMusic(std::string_view file, bool loop);
    // The file stays loaded; a later playMusic starts over.
    void stopMusic();
    bool musicPlaying() const { return musicPlaying_; }
    // The music file now playing, whatever the volume.
    std::optional<std::string> music() const;
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // Pitch is the playback speed (0.25 to 4), pan -1 (left) to 1 (right), gain 0 to 1.
    int playEffect(std::string_view file, bool loop, float pitch = 1, float pan = 0,
                   float gain = 1);
    // The effects fade out within a frame.
    void stopAllEffects();
    // The loudness of every effect, 0 to 1, playing or to come; not an event.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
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
    bool stillPlaying(const Effect& effect) const;

    Engine& engine_;
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<Mixer> mixer_;
    SoundOutput* output_ = nullptr;
    // Frames owed to the output between whole-frame blocks; the mixed block and its samples.
    double owedFrames_ = 0;
    std::vector<float> mixed_;
    std::vector<std::int16_t> pcm_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<Effect> effects_;
    Recent<AudioEvent> events_{kKeptEvents};
    int nextEffect_ = 1;
};

}  // namespace engine
