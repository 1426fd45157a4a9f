#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/EmitterDesc.hpp"

namespace engine {

class Engine;
class ParticleEffect;
class Texture;

// The engine's particle files and its busy emitters. A file is read once and its description
// shared by every emitter of it; the emitters with work (on stage, emitting or with particles
// alive) are stepped each frame, and no other costs anything.
class Particles {
  public:
    explicit Particles(Engine& engine);
    ~Particles();
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    // The description `file` gives (a name resolved through the search paths). A missing or
    // damaged file is a packaging fault, reported once, and gives the stand-in emitter.
    std::shared_ptr<const EmitterDesc> description(std::string_view file);
    // Reads every particle file (*.plist) of the package, so that a fault in one the game has
    // not loaded yet is reported too.
    void readAll();
    std::size_t cached() const { return byName_.size(); }

    // The plain white square particles show when their file names no picture.
    const std::shared_ptr<const Texture>& plainSquare() const { return plainSquare_; }

    // A new number for each emitter made in this engine, in the order they are made.
    std::uint64_t nextOrdinal() { return ordinals_++; }

    // Called by the frame loop: one step of every busy emitter.
    void advance(double seconds);
    std::size_t busy() const { return busy_.size(); }

  private:
    friend class ParticleEffect;
    void enrol(ParticleEffect& effect);
    void leave(ParticleEffect& effect);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const EmitterDesc>, std::less<>> byName_;
    std::shared_ptr<const EmitterDesc> standIn_;
    std::shared_ptr<const Texture> plainSquare_;
    std::uint64_t ordinals_ = 0;
    std::vector<ParticleEffect*> busy_;
};

}  // namespace engine
