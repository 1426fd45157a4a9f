#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/SoundStream.hpp"

namespace engine {

// How an effect is played, as playEffect takes it.
struct EffectPlay {
    bool loop = false;
    float pitch = 1;  // playback speed: 2 is an octave up
    float pan = 0;    // -1 left, 0 centre, 1 right
    float gain = 1;
};

// One music stream and a bounded set of effect voices mixed into 48 kHz stereo. Gains change
// over a whole block and stopped sounds fade out over one, so that nothing clicks.
class Mixer {
  public:
    // The live effects at most; a new one past it makes the oldest give way (it fades out
    // over the next block; at most as many again fade at once).
    static constexpr std::size_t kMaxVoices = 32;

    // Replaces the music; `source` names it, so that asking again for the music that is
    // playing keeps it going.
    void playMusic(std::unique_ptr<SoundStream> stream, std::string source, bool loop);
    bool musicIs(const std::string& source) const;
    void stopMusic();
    void setMusicVolume(float volume) { musicVolume_ = volume; }
    void setEffectsVolume(float volume) { effectsVolume_ = volume; }

    void playEffect(std::shared_ptr<const Clip> clip, const EffectPlay& play);
    void stopEffects();
    std::size_t liveVoices() const;
    // The live ones and those fading out.
    std::size_t voices() const { return voices_.size(); }

    // The next `frames` frames, interleaved, before limiting (sums may pass full scale).
    void mix(std::span<float> stereo);

  private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        double position = 0;
        double step = 1;
        bool loop = false;
        bool stopping = false;
        // The pan and gain it is heading for, and those the last block ended on.
        float left = 1;
        float right = 1;
        float lastLeft = 0;
        float lastRight = 0;
    };
    // The music: its stream read through a window of two frames for interpolation.
    struct Music {
        std::unique_ptr<SoundStream> stream;
        std::string source;
        bool loop = false;
        bool stopping = false;
        bool ended = false;
        double step = 1;
        double fraction = 0;
        float frames[2][2] = {};
        std::vector<float> block;
        std::size_t blockAt = 0;
        std::size_t blockFrames = 0;
        float lastGain = 0;
    };
    void mixMusic(Music& music, std::span<float> stereo);
    bool nextMusicFrame(Music& music, float* frame);
    bool mixVoice(Voice& voice, std::span<float> stereo, float volumeTo);
    // Holds the sum's peaks at the ceiling: the gain falls within 1 ms and recovers slowly.
    void limit(std::span<float> stereo);

    std::vector<Voice> voices_;
    std::unique_ptr<Music> music_;
    // A music being replaced fades out over the next block.
    std::unique_ptr<Music> leaving_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    float limiterGain_ = 1;
};

// Samples pass unchanged up to 0.8 and bend smoothly towards ±0.99 above it (a soft clip,
// continuous in value and slope, that never reaches full scale), as 16-bit samples.
void limitToPcm(std::span<const float> mixed, std::span<std::int16_t> pcm);

}  // namespace engine
