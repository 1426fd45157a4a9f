/*
 * Runs one emitter: each step ages and moves the living particles, drops the dead and then adds
 * the births that are due. Starting, stopping, entering and leaving the scene all end in
 * updateEnrolment, which puts the effect on the engine's list of busy emitters or takes it off.
 * That list calls advance once a step and drops the effect when advance returns false. A particle
 * draws its random values once, at birth, and look blends its start and end values by age. The
 * random state comes from the file name and the effect's ordinal, not from a clock.
 */
#include "engine/scene/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Particles.hpp"

namespace engine {

namespace {

// Frame times add up in steps of 1/60 s; a life or an emission time that is a whole number of
// frames ends on that frame.
constexpr double kEpsilon = 1e-9;

// FNV-1a: a stable number for a file name on every machine (std::hash is not).
std::uint64_t nameHash(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// One step of splitmix64: the state moves on, the mixed value comes out.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double mix(double from, double to, double t) {
    return from + (to - from) * t;
}

}  // namespace

ParticleEffect::ParticleEffect(Engine& engine)
    : Node(engine),
      desc_(engine.particles().standIn_),
      picture_(engine.particles().plainSquare()),
      ordinal_(engine.particles().nextOrdinal()) {
    reseed();
}

ParticleEffect::~ParticleEffect() {
    // The busy list holds plain pointers, so the effect must be off it before its memory goes.
    engine().particles().leave(*this);
}

std::unique_ptr<ParticleEffect> ParticleEffect::create(Engine& engine, std::string_view file) {
    auto effect = std::make_unique<ParticleEffect>(engine);
    effect->setFile(std::string(file));
    return effect;
}

void ParticleEffect::setFile(std::string file) {
    file_ = std::move(file);
    desc_ = engine().particles().description(file_);
    // The plain square stays when the description names no picture or the texture lookup gives
    // none.
    picture_ = engine().particles().plainSquare();
    if (!desc_->picture.empty()) {
        if (auto texture = engine().textures().get(desc_->picture)) {
            picture_ = std::move(texture);
        }
    }
    reseed();
}

void ParticleEffect::start() {
    active_ = true;
    ++restarts_;
    // Only the emission time, the owed births and the last origin start over; particles already
    // alive live on.
    restartEmission();
    updateEnrolment();
}

void ParticleEffect::stop() {
    active_ = false;
    updateEnrolment();
}

void ParticleEffect::reset() {
    start();
}

bool ParticleEffect::emitting() const {
    // A negative emitSeconds means no end. With 0.5 s and frames of 1/60 s, the sum after 30
    // frames may fall a hair short of 0.5, and kEpsilon keeps that from buying a 31st frame.
    return active_ && (desc_->emitSeconds < 0 || emittedFor_ < desc_->emitSeconds - kEpsilon);
}

ParticleLook ParticleEffect::look(std::size_t index) const {
    const Particle& p = particles_[index];
    // At age 0.5 of a life of 2, t is 0.25, so a channel going from 200 to 100 shows 175.
    const double t = std::clamp(p.age / p.life, 0.0, 1.0);
    std::uint8_t channels[4];
    for (int c = 0; c < 4; ++c) {
        const double value = mix(p.colourFrom[c], p.colourTo[c], t);
        channels[c] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    }
    return {.position = p.position,
            .size = mix(p.sizeFrom, p.sizeTo, t),
            .turn = p.turn,
            .colour = {channels[0], channels[1], channels[2], channels[3]}};
}

void ParticleEffect::onEnter() {
    Node::onEnter();
    updateEnrolment();
}

void ParticleEffect::onExit() {
    Node::onExit();
    updateEnrolment();
}

std::unique_ptr<Node> ParticleEffect::clone() const {
    auto copy = std::make_unique<ParticleEffect>(engine());
    copyBaseInto(*copy);
    copy->file_ = file_;
    copy->desc_ = desc_;
    copy->picture_ = picture_;
    copy->active_ = active_;
    // The copy takes no living particles and mixes in its own ordinal, so it does not repeat the
    // random sequence of its source.
    copy->reseed();
    return copy;
}

bool ParticleEffect::advance(double seconds) {
    if (!shownWithAncestors()) {
        return true;  // holds still until shown again
    }
    const Vec2 pull = desc_->gravity * seconds;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.life - kEpsilon) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put, so the one moved in is stepped next.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + pull;
        p.position = p.position + p.velocity * seconds;
        p.turn += p.spin * seconds;
        ++i;
    }
    if (emitting()) {
        emittedFor_ += seconds;
        owed_ += desc_->perSecond * seconds;
        // Whole births are paid now and the fraction is carried over: 90 a second at 1/60 s owes
        // 1.5, so one is born and 0.5 waits, then two. As kEpsilon may round up past owed_, the
        // remainder is held at zero or more.
        const double due = std::floor(owed_ + kEpsilon);
        owed_ = std::max(0.0, owed_ - due);
        // The cap comes before the cast so that a huge number still fits an int. Births above it
        // are dropped, not owed.
        emit(static_cast<int>(std::min(due, static_cast<double>(desc_->mostAlive))));
    }
    return hasWork();
}

void ParticleEffect::emit(int count) {
    // Room can be negative after a change to a file with a smaller mostAlive; the loops below then
    // do nothing.
    const auto room = static_cast<int>(desc_->mostAlive) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (desc_->space == ParticleSpace::Emitter) {
        for (int k = 0; k < count; ++k) {
            particles_.push_back(born({0, 0}));
        }
        return;
    }
    // On the stage: the births of one frame spread along the way the emitter moved.
    const Vec2 origin = toWorld({0, 0});
    // Without an earlier origin all births fall on the present one. Otherwise, a move from 0 to 30
    // with three births puts them at 10, 20 and 30.
    const Vec2 from = lastOrigin_.value_or(origin);
    lastOrigin_ = origin;
    for (int k = 1; k <= count; ++k) {
        particles_.push_back(born(from + (origin - from) * (static_cast<double>(k) / count)));
    }
}

ParticleEffect::Particle ParticleEffect::born(Vec2 origin) {
    if (particles_.capacity() < static_cast<std::size_t>(desc_->mostAlive)) {
        particles_.reserve(static_cast<std::size_t>(desc_->mostAlive));
    }
    const EmitterDesc& d = *desc_;
    Particle p;
    p.position = origin + Vec2{pick({0, d.birthSpread.x}), pick({0, d.birthSpread.y})};
    // A spread wider than its value can give a life of zero or less; the floor keeps look from
    // dividing by zero.
    p.life = std::max(pick(d.lifeSeconds), kEpsilon * 1e3);
    const double heading = pick(d.heading) * std::numbers::pi / 180;
    const double speed = pick(d.speed);
    p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
    p.sizeFrom = std::max(0.0, pick(d.sizeFrom));
    p.sizeTo = std::max(0.0, pick(d.sizeTo));
    p.turn = pick(d.turn);
    p.spin = pick(d.spin);
    pickColour(d.colourFrom, p.colourFrom);
    pickColour(d.colourTo, p.colourTo);
    return p;
}

void ParticleEffect::pickColour(const ColourSpread& colour, float (&channels)[4]) {
    const Color4 v = colour.value;
    const Color4 s = colour.spread;
    const double values[4][2] = {{double(v.r), double(s.r)},
                                 {double(v.g), double(s.g)},
                                 {double(v.b), double(s.b)},
                                 {double(v.a), double(s.a)}};
    for (int c = 0; c < 4; ++c) {
        const double picked = pick({.value = values[c][0], .spread = values[c][1]});
        channels[c] = static_cast<float>(std::clamp(picked, 0.0, 255.0));
    }
}

double ParticleEffect::pick(const Spread& spread) {
    const double draw = unit();
    // The draw is stretched to run from -1 up to 1, so a value of 10 with a spread of 2 gives 8 to
    // 12.
    return spread.value + spread.spread * (2 * draw - 1);
}

double ParticleEffect::unit() {
    // The top 53 bits are as many as a double holds exactly, so the result is at least 0 and below
    // 1.
    return static_cast<double>(splitMix(random_) >> 11) * 0x1.0p-53;
}

void ParticleEffect::updateEnrolment() {
    if (running() && hasWork()) {
        engine().particles().enrol(*this);
    } else {
        engine().particles().leave(*this);
    }
}

void ParticleEffect::restartEmission() {
    emittedFor_ = 0;
    owed_ = 0;
    lastOrigin_.reset();
}

void ParticleEffect::reseed() {
    random_ = nameHash(file_) ^ (ordinal_ * 0xd1b54a32d192ed03ull);
}

}  // namespace engine
