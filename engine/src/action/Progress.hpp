#pragma once

#include "engine/action/Action.hpp"

namespace engine::act {

// How far `time` is through a span of `length` seconds, 0–1. Times within the epsilon of
// either end are that end: a cycle restarted on a frame boundary shows exactly its start,
// even through an ease whose curve jumps just after 0.
inline double progressAt(double time, double length) {
    if (time <= kTimeEpsilon) {
        return 0;
    }
    if (time >= length - kTimeEpsilon) {
        return 1;
    }
    return time / length;
}

}  // namespace engine::act
