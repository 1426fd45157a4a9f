#pragma once

#include <random>
#include <string_view>
#include <vector>

class loadAd;

namespace engine {
class ParticleEffect;
}

// The bride's voice, shared by the activities she talks in: her greeting at entry and the
// idle lines folder + 0 … count − 1 + ".mp3".
namespace brideVoice {
inline constexpr std::string_view startLine = "dress-up/speaking/start.mp3";
inline constexpr std::string_view idleLines = "dress-up/speaking/";
inline constexpr int idleLineCount = 4;
}  // namespace brideVoice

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
