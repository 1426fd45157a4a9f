#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "audio/SoundStream.hpp"

namespace engine {

class Engine;
struct SoundEntry;

// What a sound's name stands for: a real file of the package (which wins) or a manifest
// entry, or nothing at all.
struct SoundSource {
    std::string key;                            // the package path, "" when there is none
    std::optional<std::filesystem::path> file;  // a real file that decodes
    const SoundEntry* entry = nullptr;          // the manifest's line, when there is one
    double seconds = 0;                         // how long it plays
};

// The package's sounds as the mixer takes them: real files decoded (effects whole, music as
// it plays), stand-ins synthesised from the manifest's voices. Faults are reported through
// the engine, once each: a name that is nowhere, a file that does not decode.
class SoundBank {
  public:
    explicit SoundBank(Engine& engine) : engine_(engine) {}

    SoundSource find(std::string_view name);
    // The whole sound of an effect, kept while memory allows.
    std::shared_ptr<const Clip> clip(const SoundSource& source);
    // The sound of a music, read as it plays.
    std::unique_ptr<SoundStream> stream(const SoundSource& source);

  private:
    struct Probe {
        bool decodes = false;
        double seconds = 0;
    };
    const Probe& probe(std::string_view name, const std::filesystem::path& file);
    std::unique_ptr<SoundStream> standIn(const SoundSource& source) const;
    void keep(const std::string& key, std::shared_ptr<const Clip> clip);

    struct Kept {
        std::shared_ptr<const Clip> clip;
        std::uint64_t used = 0;
    };
    Engine& engine_;
    std::map<std::filesystem::path, Probe> probes_;
    std::map<std::string, Kept, std::less<>> clips_;
    std::size_t keptBytes_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
