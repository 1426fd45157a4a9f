#pragma once

#include "engine/action/Action.hpp"

namespace engine::act {

// 1 / length, worked out once per span: on the per-frame path a product is much cheaper than
// a quotient.
inline double perSecondOf(double length) {
    return length > 0 ? 1 / length : 0;
}

// How far `time` is through a span of `length` seconds (`perSecond` = perSecondOf(length)),
// 0–1. Times within the epsilon of either end are that end: a cycle restarted on a frame
// boundary shows exactly its start, even through an ease whose curve jumps just after 0.
inline double progressAt(double time, double length, double perSecond) {
    if (time <= kTimeEpsilon) {
        return 0;
    }
    if (time >= length - kTimeEpsilon) {
        return 1;
    }
    return time * perSecond;
}

}  // namespace engine::act
