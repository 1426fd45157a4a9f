#pragma once

#include "action/Curves.hpp"
#include "action/Progress.hpp"
#include "action/Span.hpp"
#include "action/Tween.hpp"
#include "engine/action/Action.hpp"

namespace engine::act {

// What a frame changes in a node's one action when that is an endless loop in the middle of a
// tween step: the loop's clock and the tween's fields, with what is needed to step them. The
// loop lends these to the runner, which keeps them in one array for all such nodes, so that a
// frame walks that array instead of three or four objects per node. Every other use of the
// loop takes them back first.
struct alignas(64) LoopTrack {
    Action* lender = nullptr;  // null when nothing is lent
    double clock = 0;
    double length = 0;
    double perSecond = 0;
    Curve ease = Curve::None;  // over the whole cycle
    Span span;                 // the step in progress, in the cycle's time
    TweenFrame tween;

    // Starts a loan from a loop of `cycle` seconds (`cyclePerSecond` = perSecondOf(cycle)) whose
    // clock reads `now`; what shows the cycle is filled in after.
    void lendLoop(double now, double cycle, double cyclePerSecond) {
        clock = now;
        length = cycle;
        perSecond = cyclePerSecond;
        ease = Curve::None;
    }

    // A frame of `dt` on `target`, as the loop would step it; false, with nothing changed, when
    // the frame would leave the step or end the cycle (the loop itself must step it then).
    bool step(Node& target, double dt) {
        const double next = clock + dt;
        if (next >= length - kTimeEpsilon) [[unlikely]] {
            return false;
        }
        const double time = shape(ease, progressAt(next, length, perSecond)) * length;
        if (!span.covers(time)) [[unlikely]] {
            return false;
        }
        clock = next;
        tween.show(target, tween.fields, span.progressAt(time));
        return true;
    }
};

}  // namespace engine::act
