/*
 * Runs timers that belong to nodes, repeating or one-shot, as the engine's clock advances. Timers
 * sit in one list, and ticks may add or cancel timers while that list is walked. During a walk,
 * therefore, cancelled timers are only marked dead, new ones wait for the next advance, and
 * entries are erased once the walk is over. Owners are plain pointers, so a node has to cancel its
 * timers before it dies, as its destructor does.
 */
#include "engine/time/Scheduler.hpp"

#include <algorithm>
#include <utility>

#include "engine/action/Action.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace engine {
namespace {

bool sameTimer(const Node* owner, std::string_view key, const Node* otherOwner,
               std::string_view otherKey) {
    return owner == otherOwner && key == otherKey;
}

// A negative or NaN time is the caller's mistake: reported, and taken as no time at all.
double usableTime(const Node& owner, std::string_view what, double seconds) {
    // NaN fails this comparison too and falls through to the report.
    if (seconds >= 0) {
        return seconds;
    }
    owner.engine().reportMisuse("timer on node \"" + owner.name() + "\": " + std::string(what) +
                                " of " + std::to_string(seconds) +
                                " s cannot be negative or undefined; it is taken as 0");
    return 0;
}

}  // namespace

void Scheduler::every(Node& owner, std::string key, double interval, Tick tick) {
    if (key.empty()) {
        owner.engine().reportMisuse("timer on node \"" + owner.name() +
                                    "\": the key is empty; name each repeating timer");
    }
    // Keeps at most one live repeating timer per owner and key; scheduling the same key again
    // restarts its count from zero.
    cancel(owner, key);
    timers_.push_back({.owner = &owner,
                       .key = std::move(key),
                       .interval = usableTime(owner, "an interval", interval),
                       .repeat = true,
                       .fresh = advancing_,
                       .tick = std::move(tick)});
}

// A one-shot timer has no key and cancel() passes it over; only cancelAll() stops it early.
void Scheduler::once(Node& owner, double delay, std::function<void()> fn) {
    timers_.push_back({.owner = &owner,
                       .key = {},
                       .interval = usableTime(owner, "a delay", delay),
                       .repeat = false,
                       .fresh = advancing_,
                       .tick = [fn = std::move(fn)](double) {
                           if (fn) {
                               fn();
                           }
                       }});
}

void Scheduler::cancel(const Node& owner, std::string_view key) {
    for (Timer& timer : timers_) {
        if (timer.repeat && sameTimer(timer.owner, timer.key, &owner, key)) {
            timer.live = false;
        }
    }
    // During a walk the entries must stay where they are, since advance() and runTimer() hold
    // indexes into the list.
    if (!advancing_) {
        std::erase_if(timers_, [](const Timer& timer) { return !timer.live; });
    }
}

void Scheduler::cancelAll(const Node& owner) {
    for (Timer& timer : timers_) {
        if (timer.owner == &owner) {
            timer.live = false;
        }
    }
    if (!advancing_) {
        std::erase_if(timers_, [](const Timer& timer) { return !timer.live; });
    }
}

bool Scheduler::scheduled(const Node& owner, std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.live && timer.repeat && sameTimer(timer.owner, timer.key, &owner, key);
    });
}

void Scheduler::advance(double dt) {
    advancing_ = true;
    // Read by index: a tick may add timers, which moves the list.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].live && !timers_[i].fresh) {
            runTimer(i, dt);
        }
    }
    // Cleared before the erase and the loop below, which lets the timers added during this walk
    // start counting with the next one.
    advancing_ = false;
    std::erase_if(timers_, [](const Timer& timer) { return !timer.live; });
    for (Timer& timer : timers_) {
        timer.fresh = false;
    }
}

// Catches up on every interval that has passed. With an interval of 0.1 and a dt of 0.25 it ticks
// twice and carries 0.05 over. Each tick is given the interval, not dt.
void Scheduler::runTimer(std::size_t index, double dt) {
    timers_[index].elapsed += dt;
    while (timers_[index].live &&
           timers_[index].elapsed >= timers_[index].interval - kTimeEpsilon) {
        Timer& timer = timers_[index];
        const double interval = timer.interval;
        timer.elapsed -= interval;  // the remainder carries, so the period stays exact
        // A one-shot timer is dead before its function runs, so the loop ends after one call.
        timer.live = timer.repeat;
        // Out of the list while it runs: a tick that adds timers may move the list.
        Tick tick = std::move(timer.tick);
        if (tick) {
            tick(interval);
        }
        // Found again by index, because the tick may have moved the list and left the reference
        // dangling. The index still fits, as nothing is erased during a walk.
        timers_[index].tick = std::move(tick);
        // Taking away an interval of 0 would never bring the elapsed time below it, and the loop
        // would not end.
        if (interval <= kTimeEpsilon) {
            timers_[index].elapsed = 0;  // an every-frame timer ticks once a frame
            return;
        }
    }
}

}  // namespace engine
