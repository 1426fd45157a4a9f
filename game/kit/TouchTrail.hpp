#pragma once

#include "engine/core/Geometry.hpp"
#include "engine/core/Held.hpp"
#include "engine/scene/ParticleEffect.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

// The touch trail: the particle effect "particles/tinyExp.plist", named "trailEffect", that
// jumps to a claimed touch, follows the finger and stops at the release.
class TouchTrail {
  public:
    TouchTrail() = default;
    // Made at the build; added to the layer at the entry.
    static TouchTrail create(engine::Engine& engine);

    // At the centre of the design area, depth 6, not emitting.
    void addTo(engine::Node& layer);
    // Jumps to the touch at `world` (design space) in `layer` and restarts the emission.
    void startAt(const engine::Node& layer, engine::Vec2 world);
    void follow(const engine::Node& layer, engine::Vec2 world);
    void stop();

    // The effect itself, for as long as the layer lives.
    engine::ParticleEffect* operator->() const { return effect_.operator->(); }

  private:
    engine::Held<engine::ParticleEffect> effect_;
};
