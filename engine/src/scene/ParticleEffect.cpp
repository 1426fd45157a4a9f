/*
 * Holds which particle file to play and whether it is active, and counts restarts. Starting or
 * resetting an effect that is already active still raises the count.
 */
#include "engine/scene/ParticleEffect.hpp"

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

ParticleEffect::ParticleEffect(Engine& engine) : Node(engine) {}

std::unique_ptr<ParticleEffect> ParticleEffect::create(Engine& engine, std::string_view file) {
    auto effect = std::make_unique<ParticleEffect>(engine);
    effect->setFile(std::string(file));
    // A missing file is reported, but the effect is returned all the same, so callers get no null.
    if (!engine.files().findFile(file)) {
        engine.reportFault("particle", std::string(file), engine.files().describeLookup(file));
    }
    return effect;
}

void ParticleEffect::start() {
    active_ = true;
    ++restarts_;
}

void ParticleEffect::stop() {
    active_ = false;
}

void ParticleEffect::reset() {
    active_ = true;
    ++restarts_;
}

std::unique_ptr<Node> ParticleEffect::clone() const {
    auto copy = std::make_unique<ParticleEffect>(engine());
    copyBaseInto(*copy);
    copy->file_ = file_;
    // The restart count is not copied; only the active flag is.
    copy->active_ = active_;
    return copy;
}

}  // namespace engine
