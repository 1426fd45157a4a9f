#pragma once

#include "action/Progress.hpp"
#include "action/Span.hpp"
#include "action/Tween.hpp"
#include "engine/action/Action.hpp"

namespace engine::act {

// What a frame changes in a node's one action when that is a looping sequence in the middle of
// a tween step: the loop's clock and the tween's fields, with what is needed to step them. The
// sequence lends these to the runner, which keeps them in one array for all such nodes, so
// that a frame walks that array instead of three objects per node. Every other use of the
// sequence takes them back first.
struct alignas(64) LoopTrack {
    Action* lender = nullptr;  // null when nothing is lent
    double clock = 0;
    double length = 0;
    double perSecond = 0;
    Span span;  // the step in progress
    TweenFrame tween;

    // A frame of `dt` on `target`, as the sequence would step it; false, with nothing changed,
    // when the frame would end the step or the cycle (the sequence itself must step it then).
    bool step(Node& target, double dt) {
        const double next = clock + dt;
        if (next >= length - kTimeEpsilon) [[unlikely]] {
            return false;
        }
        const double time = progressAt(next, length, perSecond) * length;
        if (!span.covers(time)) [[unlikely]] {
            return false;
        }
        clock = next;
        tween.show(target, tween.fields, span.progressAt(time));
        return true;
    }
};

}  // namespace engine::act
