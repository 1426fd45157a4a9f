#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "audio/SoundStream.hpp"

struct sf_private_tag;

namespace engine {

// A sound file (WAV, OGG/Vorbis, MP3, FLAC...) decoded by libsndfile as it is read, so that
// long music never sits whole in memory.
class SoundFile final : public SoundStream {
  public:
    // The open file, or why it cannot be decoded.
    static std::variant<std::unique_ptr<SoundFile>, std::string> open(
        const std::filesystem::path& file);
    ~SoundFile() override;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    double seconds() const { return static_cast<double>(frames_) / rate_; }
    std::size_t read(float* to, std::size_t frames) override;
    void rewind() override;
    // What went wrong while decoding, "" when nothing did.
    std::string error() const;

  private:
    SoundFile(sf_private_tag* handle, int rate, int channels, long long frames)
        : handle_(handle), rate_(rate), channels_(channels), frames_(frames) {}

    sf_private_tag* handle_;
    int rate_;
    int channels_;
    long long frames_;
};

}  // namespace engine
