/*
 * Plays the mixer's 16-bit blocks by pushing them into SDL's own queue, with no audio callback.
 * open() starts the audio subsystem and the device and hands both to the object, whose destructor
 * closes the device before it lets the subsystem go.
 */
#include "window/SdlSpeakers.hpp"

#include <ostream>
#include <vector>

namespace orvelle {

namespace {

constexpr Uint32 kFrameBytes = 800 * 2 * sizeof(std::int16_t);
// Kept queued: two frames of the game (33 ms), at most six before blocks are dropped.
constexpr Uint32 kPrimeBytes = 2 * kFrameBytes;
// 19200 bytes, 100 ms of 48 kHz stereo. A block that arrives at exactly this level is still
// queued, since write() drops only above it.
constexpr Uint32 kMostBytes = 6 * kFrameBytes;

}  // namespace

std::unique_ptr<SdlSpeakers> SdlSpeakers::open(std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err << "window: no sound: " << SDL_GetError() << "; the game plays on silently\n";
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = engine::kSoundRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = engine::kSoundChannels;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        err << "window: no sound: " << SDL_GetError() << "; the game plays on silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; without this the queue would fill and nothing would play.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlSpeakers>(new SdlSpeakers(device));
}

SdlSpeakers::~SdlSpeakers() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeakers::write(std::span<const std::int16_t> samples) {
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued > kMostBytes) {
        return;
    }
    if (queued == 0) {
        const std::vector<std::uint8_t> silence(kPrimeBytes, 0);
        SDL_QueueAudio(device_, silence.data(), kPrimeBytes);
    }
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace orvelle
