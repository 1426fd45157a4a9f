/*
 * Writes 16-bit PCM WAV files through libsndfile: create() opens one, write() appends samples, and
 * close() ends it and tells whether all went well.
 */
#include "engine/audio/WavFile.hpp"

#include <sndfile.h>

namespace engine {

struct WavFile::Handle {
    SNDFILE* file;
};

std::variant<std::unique_ptr<WavFile>, std::string> WavFile::create(
    const std::filesystem::path& file) {
    SF_INFO info{.frames = 0,
                 .samplerate = kSoundRate,
                 .channels = kSoundChannels,
                 .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                 .sections = 0,
                 .seekable = 0};
    SNDFILE* opened = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!opened) {
        return std::string(sf_strerror(nullptr));
    }
    return std::unique_ptr<WavFile>(new WavFile(std::make_unique<Handle>(Handle{opened})));
}

WavFile::WavFile(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

WavFile::~WavFile() {
    static_cast<void>(close());
}

void WavFile::write(std::span<const std::int16_t> samples) {
    if (!handle_ || samples.empty()) {
        return;
    }
    // Whole frames only: samples left over from an incomplete last frame are dropped.
    const auto frames = static_cast<sf_count_t>(samples.size() / kSoundChannels);
    if (sf_writef_short(handle_->file, samples.data(), frames) != frames) {
        failed_ = true;
    }
}

bool WavFile::close() {
    if (handle_) {
        // sf_close() stands first so that it runs even after a failed write. Resetting the handle
        // makes a second close(), such as the destructor's, just repeat the result.
        failed_ = sf_close(handle_->file) != 0 || failed_;
        handle_.reset();
    }
    return !failed_;
}

}  // namespace engine
