#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "engine/audio/Audio.hpp"

namespace engine {

// A WAV file of the mixed sound (48 kHz, stereo, 16-bit), written block by block as the run
// goes; its header counts every block once it is closed. The same blocks give the same bytes.
class WavFile final : public SoundOutput {
  public:
    // The file, created or emptied, or why it cannot be written.
    static std::variant<std::unique_ptr<WavFile>, std::string> create(
        const std::filesystem::path& file);
    ~WavFile() override;
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    void write(std::span<const std::int16_t> samples) override;
    // Finishes the file; false when some of it could not be written.
    [[nodiscard]] bool close();

  private:
    struct Handle;
    explicit WavFile(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
    bool failed_ = false;
};

}  // namespace engine
