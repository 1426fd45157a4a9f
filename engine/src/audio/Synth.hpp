#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/SoundStream.hpp"
#include "engine/assets/Manifests.hpp"

namespace engine {

// A stand-in voice synthesised as it is read: 48 kHz mono, `seconds` long (pieces reaching
// past the end are cut), the same samples on every run.
class SynthStream final : public SoundStream {
  public:
    SynthStream(const Voice& voice, double seconds);
    // Its notes point into its own copy of the voice.
    SynthStream(const SynthStream&) = delete;
    SynthStream& operator=(const SynthStream&) = delete;

    int rate() const override { return kMixRate; }
    int channels() const override { return 1; }
    std::size_t read(float* to, std::size_t frames) override;
    void rewind() override;

  private:
    // One note of a piece, in frames, with the state its oscillator carries between blocks.
    struct Sounding {
        const VoicePiece* piece;
        std::int64_t start;
        std::int64_t length;
        double fromHz;
        double toHz;
        double phase = 0;
        std::uint32_t noise = 0;
        float low = 0;
    };
    void renderInto(Sounding& note, float* to, std::int64_t from, std::int64_t count);

    Voice voice_;
    std::vector<Sounding> notes_;
    std::int64_t length_;
    std::int64_t position_ = 0;
};

// A voice-less stand-in: a soft short tone, so that an unknown sound is still heard.
const Voice& plainVoice();

}  // namespace engine
