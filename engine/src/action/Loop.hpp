#pragma once

#include "action/Progress.hpp"
#include "engine/action/Action.hpp"

namespace engine::act {

// The clock of an endless loop over a cycle of `length` seconds, shared by a forever of any
// action and a sequence that loops itself. A cycle ends at >= length − eps; the length is taken
// off and the rest carried into the next cycle, so the period stays exact however long it runs.
// A cycle this short cannot be timed: it runs once a frame. `show(progress)` shows the cycle at
// a progress; `restart()` begins it again. True once the loop has been stopped.
template <class Show, class Restart>
bool stepLoop(const Action& loop, double length, double perSecond, double& clock, double dt,
              Show&& show, Restart&& restart) {
    if (loop.stopped()) {
        return true;
    }
    // Ends the cycle and begins the next with the time left over; false when stopped.
    auto endCycle = [&](double cycle) {
        show(1.0);
        if (loop.stopped()) {
            return false;
        }
        clock -= cycle;  // may dip a hair below zero: that keeps the period exact
        restart();
        return true;
    };
    if (length <= kTimeEpsilon) [[unlikely]] {
        clock = 0;
        endCycle(0);
        return loop.stopped();
    }
    clock += dt;
    while (clock >= length - kTimeEpsilon)
        [[unlikely]] {
            if (!endCycle(length)) {
                return true;
            }
        }
    show(progressAt(clock, length, perSecond));
    return loop.stopped();
}

// Makes `action` loop for ever by itself when it knows how (a sequence does); false otherwise,
// and then it must be wrapped.
bool loopInPlace(Action& action);

}  // namespace engine::act
