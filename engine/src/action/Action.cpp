/*
 * Binds an action to its node and turns the time added up since start into a progress for update.
 */
#include "engine/action/Action.hpp"

#include <cassert>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

void Action::start(Node& target) {
    if (durationRejected_) {
        durationRejected_ = false;
        target.engine().reportMisuse(
            "action on node \"" + target.name() +
            "\": a negative or undefined duration was given; the action takes no time");
    }
    target_ = &target;
    elapsed_ = 0;
    started_ = true;
    stopped_ = false;
}

bool Action::step(double dt) {
    assert(started_ && "Action::step before start: run the action on a node first");
    if (stopped_) {
        return true;
    }
    elapsed_ += dt;
    // With duration 0 and dt 0 this reads 0 >= -kTimeEpsilon, so the action ends before the
    // division below.
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        update(1);
        return true;
    }
    update(elapsed_ / duration_);
    return false;
}

}  // namespace engine
