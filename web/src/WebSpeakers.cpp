#include "WebSpeakers.hpp"

#include <algorithm>
#include <cmath>

namespace orvelle {

namespace {

// A fifth of a second of the engine's sound, at most, waits to be heard.
constexpr std::size_t kChannels = engine::kSoundChannels;
constexpr std::size_t kMostFrames = engine::kSoundRate / 5;
constexpr int kMostPull = 16384;

}  // namespace

void WebSpeakers::write(std::span<const std::int16_t> samples) {
    if (queuedFrames() > kMostFrames) {
        return;
    }
    queue_.insert(queue_.end(), samples.begin(), samples.end());
}

const float* WebSpeakers::pull(int frames, int rate) {
    if (frames < 1 || frames > kMostPull || rate < 8000 || rate > 4 * engine::kSoundRate) {
        return nullptr;
    }
    // The browser's rate is rarely the engine's: each frame takes the nearest earlier one.
    const double step = static_cast<double>(engine::kSoundRate) / rate;
    const std::size_t queued = queuedFrames();
    pulled_.assign(static_cast<std::size_t>(frames) * kChannels, 0.0F);
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(frames); ++frame) {
        const auto from = static_cast<std::size_t>(position_ + static_cast<double>(frame) * step);
        if (from >= queued) {
            break;
        }
        for (std::size_t channel = 0; channel < kChannels; ++channel) {
            pulled_[frame * kChannels + channel] = queue_[from * kChannels + channel] / 32768.0F;
        }
    }
    position_ += static_cast<double>(frames) * step;
    const auto used = std::min(static_cast<std::size_t>(position_), queued);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used * kChannels));
    position_ = used < queued ? position_ - static_cast<double>(used) : 0;
    return pulled_.data();
}

}  // namespace orvelle
