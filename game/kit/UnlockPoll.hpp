#pragma once

#include <functional>

namespace engine {
class Engine;
class Node;
}  // namespace engine

// The poll of the rewarded unlock: `collect` runs once now, then every 0.3 s under the timer
// key "collectDataKey" of `owner`, for as long as the owner lives.
void startUnlockPoll(engine::Node& owner, std::function<void(double dt)> collect);

// The stored flag "video10Viewed": the wedding is unlocked.
bool readWeddingUnlock(const engine::Engine& engine);
