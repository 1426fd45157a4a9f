#pragma once

#include <random>
#include <string_view>
#include <vector>

class loadAd;

namespace engine {
class ParticleEffect;
}

// The loops an activity runs on its layer from the entry on; they end when the layer's
// actions are stopped or the layer goes.

// Restarts `stars` together at once and then every `period` seconds. The effects must be
// nodes of the scene's tree.
void startStarLoop(loadAd& scene, std::vector<engine::ParticleEffect*> stars, double period);

// One idle voice line every 13 s: after 1 s `index` is drawn from `random` (0 to count − 1),
// 2 s later the line `folder` + index + ".mp3" plays, then 10 s of quiet. `random` and `index`
// are the scene's members; `folder` must outlive the scene (a static table).
void startIdleVoiceLoop(loadAd& scene, std::minstd_rand& random, int& index,
                        std::string_view folder, int count);
