#pragma once

namespace engine {
class Settings;
}

// The stored values every launch starts from, written in a fixed order.
namespace rundefaults {

// Banner, sound, touch gate and the cross-promotion panel's counters (the start-up scene).
void writeStartUp(engine::Settings& settings);
// The cross-promotion panel's download state and the hub's first-visit flag (the splash).
void writeSplash(engine::Settings& settings);

}  // namespace rundefaults
