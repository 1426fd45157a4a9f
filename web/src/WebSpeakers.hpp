#pragma once

// The page's speakers: the mixer's blocks queued as the game plays them, pulled by the page's
// audio at the browser's rate as float frames.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace orvelle {

class WebSpeakers final : public engine::SoundOutput {
  public:
    // Queued behind what is still to play; a block is dropped while much is queued (the
    // page's frames and the browser's clock drift apart, and a hidden page pulls nothing).
    void write(std::span<const std::int16_t> samples) override;

    // `frames` stereo frames at `rate` from the queue, interleaved left and right, -1 to 1;
    // silence past its end. nullptr for a count or rate out of reason. Valid until the next
    // pull.
    const float* pull(int frames, int rate);

    std::size_t queuedFrames() const {
        return queue_.size() / static_cast<std::size_t>(engine::kSoundChannels);
    }

  private:
    std::deque<std::int16_t> queue_;
    std::vector<float> pulled_;
    // Where the next pull starts, in the engine's frames past the queue's front.
    double position_ = 0;
};

}  // namespace orvelle
