#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/EmitterDesc.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Texture;

// How one living particle looks now: where (in the emitter's space, or the stage's when the
// file keeps particles where they were born), how big, turned how far, in what colour.
struct ParticleLook {
    Vec2 position;
    double size = 0;
    double turn = 0;  // degrees, clockwise as seen on screen
    Color4 colour;
};

// A particle emitter: particles are born, move and fade with the frame clock, as its particle
// file describes them, and are drawn in its place in the drawing order. Created active, as an
// emitter in a layout or from a particle file is. Each emitter draws from its own generator,
// seeded from its file's name and the order of its creation in the engine, so the same run
// gives the same particles. Only an emitter on stage with work (emitting, or with particles
// alive) is stepped; a hidden one holds still.
class ParticleEffect : public Node {
  public:
    static constexpr std::string_view kKind = "particle";

    explicit ParticleEffect(Engine& engine);
    ~ParticleEffect() override;
    // An effect from a particle file of the package; a missing or damaged file is a packaging
    // fault, and the effect then shows the stand-in emitter.
    static std::unique_ptr<ParticleEffect> create(Engine& engine, std::string_view file);

    std::string_view kind() const override { return kKind; }

    const std::string& file() const { return file_; }
    // Reads the description of `file` (once per engine; see create() for faults).
    void setFile(std::string file);
    const EmitterDesc& desc() const { return *desc_; }

    // Starts emitting from the beginning; particles already alive live on.
    void start();
    // Ends the emission; living particles fade out as they would.
    void stop();
    // Restarts the emission from the beginning (as start()).
    void reset();
    // Started and not stopped.
    bool active() const { return active_; }
    // Active and within the file's emission time.
    bool emitting() const;
    // How often it was started or reset, for read-back.
    int restarts() const { return restarts_; }

    // ---- the particles, for drawing and read-back ----
    std::size_t alive() const { return particles_.size(); }
    ParticleLook look(std::size_t index) const;
    // The picture particles show (a plain white square when the file names none).
    const Texture& picture() const { return *picture_; }

    void onEnter() override;
    void onExit() override;
    std::unique_ptr<Node> clone() const override;

  private:
    friend class Particles;
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        double age = 0;
        double life = 1;
        double sizeFrom = 0;
        double sizeTo = 0;
        double turn = 0;
        double spin = 0;
        float colourFrom[4] = {};
        float colourTo[4] = {};
    };

    // One frame: the living age and move, then the newborn arrive. False when nothing is
    // left to do (not emitting, nothing alive).
    bool advance(double seconds);
    void emit(int count);
    Particle born(Vec2 origin);
    // Uniform in [value − spread, value + spread].
    double pick(const Spread& spread);
    void pickColour(const ColourSpread& colour, float (&channels)[4]);
    double unit();
    bool hasWork() const { return emitting() || !particles_.empty(); }
    // Joins or leaves the engine's busy emitters as its state asks.
    void updateEnrolment();
    void restartEmission();
    void reseed();

    std::string file_;
    std::shared_ptr<const EmitterDesc> desc_;
    std::shared_ptr<const Texture> picture_;
    bool active_ = true;
    int restarts_ = 0;
    std::uint64_t ordinal_ = 0;
    std::uint64_t random_ = 0;
    double emittedFor_ = 0;  // seconds of emission since the start
    double owed_ = 0;        // particles due but not yet born (a fraction)
    // Where the emitter stood on the stage at the last birth, so that births of one frame
    // spread along the way it moved; unset after a start.
    std::optional<Vec2> lastOrigin_;
    std::vector<Particle> particles_;
    std::ptrdiff_t busySlot_ = -1;
};

}  // namespace engine
