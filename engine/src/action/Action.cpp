#include "engine/action/Action.hpp"

#include <cassert>

namespace engine {

void Action::start(Node& target) {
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
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        update(1);
        return true;
    }
    update(elapsed_ / duration_);
    return false;
}

}  // namespace engine
