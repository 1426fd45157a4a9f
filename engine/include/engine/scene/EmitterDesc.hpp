#pragma once

#include <string>

#include "engine/core/Geometry.hpp"

namespace engine {

// Where living particles are kept: in the emitter's own space, so that they move with it, or
// on the stage, where they were born (a trail behind a moving emitter).
enum class ParticleSpace { Emitter, Stage };

// How a particle lays its colour on what is below: over it, or added to it (light).
enum class ParticleBlend { Normal, Add };

// A value and how far each particle's may stray from it, either way, uniformly.
struct Spread {
    double value = 0;
    double spread = 0;
};

// A colour with channels in 0–255 and how far each channel may stray.
struct ColourSpread {
    Color4 value;
    Color4 spread{0, 0, 0, 0};
};

// What a particle file describes. The defaults are the stand-in emitter that a damaged file
// falls back to: a small endless fountain of white squares, so that something still shows.
struct EmitterDesc {
    int mostAlive = 24;
    double perSecond = 20;
    // Seconds of emission after a start; negative for endless.
    double emitSeconds = -1;
    Spread lifeSeconds{.value = 0.8, .spread = 0.2};
    // Half the width and height of the box particles are born in, around the emitter.
    Vec2 birthSpread{4, 4};
    Spread speed{.value = 60, .spread = 20};
    // Degrees: 0 to the right, 90 upwards.
    Spread heading{.value = 90, .spread = 30};
    // Points a second, each second.
    Vec2 gravity{0, -60};
    // Points across the particle's picture at birth and at death.
    Spread sizeFrom{.value = 8, .spread = 0};
    Spread sizeTo{.value = 2, .spread = 0};
    ColourSpread colourFrom{.value = {255, 255, 255, 255}};
    ColourSpread colourTo{.value = {255, 255, 255, 0}};
    // Degrees at birth, and degrees a second after.
    Spread turn;
    Spread spin;
    // The picture each particle shows, tinted with its colour; "" for a plain square.
    std::string picture;
    ParticleSpace space = ParticleSpace::Emitter;
    ParticleBlend blend = ParticleBlend::Add;
};

}  // namespace engine
