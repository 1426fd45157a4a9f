#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace engine {

// The mixer's rate and layout, those of the sound it hands out.
inline constexpr int kMixRate = kSoundRate;
inline constexpr int kMixChannels = kSoundChannels;

// A sound read front to back in blocks: a decoded file, or a stand-in being synthesised.
class SoundStream {
  public:
    virtual ~SoundStream() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    // Up to `frames` frames of interleaved samples into `to`; fewer only at the end.
    virtual std::size_t read(float* to, std::size_t frames) = 0;
    // Back to the first frame.
    virtual void rewind() = 0;
};

// A whole sound in memory, as the effects keep theirs: 16-bit samples, half the memory of
// floats for sound that ends as 16-bit samples anyway.
struct Clip {
    int rate = kMixRate;
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Every frame of `stream`, at most `maxFrames` of them.
Clip readWhole(SoundStream& stream, std::size_t maxFrames);

}  // namespace engine
