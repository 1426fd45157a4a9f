/*
 * Runs a callback at once and then on the owner's repeating timer, and reads one stored flag.
 */
#include "kit/UnlockPoll.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "engine/time/Scheduler.hpp"
#include "services/SettingKeys.hpp"

namespace {
constexpr double kPollSeconds = 0.3;
}

void startUnlockPoll(engine::Node& owner, std::function<void(double dt)> collect) {
    // Must come before the timer call, which moves `collect` away.
    collect(0);
    owner.engine().scheduler().every(owner, "collectDataKey", kPollSeconds, std::move(collect));
}

bool readWeddingUnlock(const engine::Engine& engine) {
    return engine.settings().getBool(keys::video10Viewed, false);
}
