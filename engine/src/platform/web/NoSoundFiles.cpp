// The sound files of the browser build, which has no libsndfile: real files are refused (the
// sound bank reports a packaging fault and its stand-in voice plays), and no WAV is written.
#include "audio/SoundFile.hpp"
#include "engine/audio/WavFile.hpp"

namespace engine {

std::variant<std::unique_ptr<SoundFile>, std::string> SoundFile::open(
    const std::filesystem::path&) {
    return std::string("real sound files are not decoded in the browser build");
}

// No file is ever open: what follows is never reached, but the class needs it whole.
SoundFile::~SoundFile() = default;

std::size_t SoundFile::read(float*, std::size_t) {
    return 0;
}

std::string SoundFile::error() const {
    return handle_ ? "not decoded in the browser build" : "";
}

void SoundFile::rewind() {}

struct WavFile::Handle {};

std::variant<std::unique_ptr<WavFile>, std::string> WavFile::create(const std::filesystem::path&) {
    return std::string("WAV files are not written in the browser build");
}

WavFile::WavFile(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

WavFile::~WavFile() = default;

void WavFile::write(std::span<const std::int16_t>) {
    failed_ = true;
}

bool WavFile::close() {
    handle_.reset();
    return !failed_;
}

}  // namespace engine
