#include "audio/SoundFile.hpp"

#include <sndfile.h>

namespace engine {

namespace {

// Mono and stereo are mixed as they are; more channels than that are no sound of a game.
constexpr int kMostChannels = 2;

}  // namespace

std::variant<std::unique_ptr<SoundFile>, std::string> SoundFile::open(
    const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        return std::string(sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.channels > kMostChannels || info.samplerate <= 0 ||
        info.frames <= 0) {
        sf_close(handle);
        return "holds no mono or stereo sound (" + std::to_string(info.channels) + " channels, " +
               std::to_string(info.frames) + " frames)";
    }
    // Decoders clip what they scale to full scale; the mixer limits the sum itself.
    sf_command(handle, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    return std::unique_ptr<SoundFile>(
        new SoundFile(handle, info.samplerate, info.channels, info.frames));
}

SoundFile::~SoundFile() {
    sf_close(handle_);
}

std::size_t SoundFile::read(float* to, std::size_t frames) {
    const sf_count_t got = sf_readf_float(handle_, to, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::string SoundFile::error() const {
    return sf_error(handle_) == SF_ERR_NO_ERROR ? std::string() : sf_strerror(handle_);
}

void SoundFile::rewind() {
    sf_seek(handle_, 0, SEEK_SET);
}

}  // namespace engine
