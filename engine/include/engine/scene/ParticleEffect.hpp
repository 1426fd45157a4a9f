#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.hpp"

namespace engine {

// A particle emitter. Only its emission state matters to the game; it is not drawn in
// captures. Created active, as an emitter in a layout or from a particle file is.
class ParticleEffect : public Node {
  public:
    static constexpr std::string_view kKind = "particle";

    explicit ParticleEffect(Engine& engine);
    // An effect from a particle file of the package; a missing file is a packaging fault.
    static std::unique_ptr<ParticleEffect> create(Engine& engine, std::string_view file);

    std::string_view kind() const override { return kKind; }

    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }

    // Starts emitting (a stopped effect keeps its particles fading out).
    void start();
    void stop();
    // Restarts the emission from the beginning.
    void reset();
    bool active() const { return active_; }
    // How often it was started or reset, for read-back.
    int restarts() const { return restarts_; }

    std::unique_ptr<Node> clone() const override;

  private:
    std::string file_;
    bool active_ = true;
    int restarts_ = 0;
};

}  // namespace engine
