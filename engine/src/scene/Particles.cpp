#include "engine/scene/Particles.hpp"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "scene/ParticleReader.hpp"

namespace engine {

Particles::Particles(Engine& engine)
    : engine_(engine),
      standIn_(std::make_shared<EmitterDesc>()),
      plainSquare_(std::make_shared<Texture>("", Size{1, 1}, Color4{255, 255, 255, 255})) {}

Particles::~Particles() {
    assert(busy_.empty() && "Particles: emitters outlived the engine's particles");
}

std::shared_ptr<const EmitterDesc> Particles::description(std::string_view file) {
    if (auto known = byName_.find(file); known != byName_.end()) {
        return known->second;
    }
    std::shared_ptr<const EmitterDesc> desc = standIn_;
    const Files& files = engine_.files();
    const std::optional<std::filesystem::path> found = files.findFile(file);
    std::optional<std::string> text = found ? readWholeFile(*found) : std::nullopt;
    if (!text) {
        engine_.reportFault("particle", std::string(file), files.describeLookup(file));
    } else {
        const std::string shown =
            std::filesystem::relative(*found, files.packageRoot()).generic_string();
        particles::ParticleRead read = particles::readParticleText(*text, shown);
        if (read.error.empty()) {
            desc = std::make_shared<const EmitterDesc>(std::move(read.desc));
        } else {
            engine_.reportFault("particle", std::string(file), files.describeLookup(file),
                                std::move(read.error));
        }
    }
    // Failures are remembered too, so a bad file is reported once under its name and not read
    // again for each effect that uses it.
    byName_.emplace(std::string(file), desc);
    return desc;
}

void Particles::readAll() {
    namespace fs = std::filesystem;
    const fs::path& root = engine_.files().packageRoot();
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".plist") {
            names.push_back(fs::relative(it->path(), root).generic_string());
        }
    }
    // Directories are walked in no fixed order; sorting makes the faults come out in the same
    // order each time.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        description(name);
    }
}

void Particles::advance(double seconds) {
    // An emitter left with nothing to do leaves the list; the one moved into its slot is
    // stepped next.
    for (std::size_t i = 0; i < busy_.size();) {
        ParticleEffect& effect = *busy_[i];
        if (effect.advance(seconds)) {
            ++i;
        } else {
            leave(effect);
        }
    }
}

void Particles::enrol(ParticleEffect& effect) {
    // A slot of -1 means not on the list, so a second call does nothing.
    if (effect.busySlot_ >= 0) {
        return;
    }
    effect.busySlot_ = static_cast<std::ptrdiff_t>(busy_.size());
    busy_.push_back(&effect);
}

void Particles::leave(ParticleEffect& effect) {
    if (effect.busySlot_ < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(effect.busySlot_);
    // The last emitter takes the freed slot and learns its new number. If the leaving one is
    // itself the last, it is written over itself, which is why its own slot is set to -1 only at
    // the end.
    busy_[slot] = busy_.back();
    busy_[slot]->busySlot_ = effect.busySlot_;
    busy_.pop_back();
    effect.busySlot_ = -1;
}

}  // namespace engine
