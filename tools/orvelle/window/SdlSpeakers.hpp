#pragma once

// SDL's audio for the window: the mixer's blocks queued to the default device as the game
// plays them. Built into the window module alone (see DesktopScreen.hpp).
#include <SDL.h>

#include <iosfwd>
#include <memory>

#include "engine/audio/Audio.hpp"

namespace orvelle {

class SdlSpeakers final : public engine::SoundOutput {
  public:
    // The default audio device at 48 kHz stereo; nullptr, saying why on `err` (once), when
    // there is none.
    static std::unique_ptr<SdlSpeakers> open(std::ostream& err);
    ~SdlSpeakers() override;
    SdlSpeakers(const SdlSpeakers&) = delete;
    SdlSpeakers& operator=(const SdlSpeakers&) = delete;

    // Queued behind what is still to play. The window's frames and the device's clock drift
    // apart: a block is dropped while much is queued, and silence primes an empty queue.
    void write(std::span<const std::int16_t> samples) override;

  private:
    explicit SdlSpeakers(SDL_AudioDeviceID device) : device_(device) {}
    SDL_AudioDeviceID device_;
};

}  // namespace orvelle
