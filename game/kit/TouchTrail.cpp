/*
 * Keeps one particle effect that is handed to a layer and then moved under the finger. Call
 * create() first, then addTo(), which passes the effect to the layer; startAt(), follow() and
 * stop() keep using it through the same handle.
 */
#include "kit/TouchTrail.hpp"

namespace {
constexpr engine::Vec2 kCentre{480, 320};
constexpr int kTrailDepth = 6;
}  // namespace

TouchTrail TouchTrail::create(engine::Engine& engine) {
    TouchTrail trail;
    trail.effect_ = engine::Held<engine::ParticleEffect>(
        engine::ParticleEffect::create(engine, "particles/tinyExp.plist"));
    trail.effect_->setName("trailEffect");
    return trail;
}

void TouchTrail::addTo(engine::Node& layer) {
    effect_->setPosition(kCentre);
    layer.addChild(effect_.take(), kTrailDepth)->stop();
}

void TouchTrail::startAt(const engine::Node& layer, engine::Vec2 world) {
    // Moved before the restart, so that the emission does not begin at the previous touch.
    follow(layer, world);
    effect_->reset();
}

void TouchTrail::follow(const engine::Node& layer, engine::Vec2 world) {
    effect_->setPosition(layer.toLocal(world));
}

void TouchTrail::stop() {
    effect_->stop();
}
