#pragma once

#include <limits>

#include "engine/action/Action.hpp"

namespace engine::act {

// Where a step lies in a sequence's time, worked out once: it covers the times from `from` to
// before `until` (its bounds less the epsilon), and shows its end from `last` seconds in.
struct Span {
    double begin = 0;
    double perSecond = 0;
    double from = std::numeric_limits<double>::infinity();  // as set, it covers no time
    double until = -std::numeric_limits<double>::infinity();
    double last = 0;

    bool covers(double time) const { return time >= from && time < until; }
    // How far the sequence's `time` is through the step: progressAt() of the time into it.
    double progressAt(double time) const {
        const double into = time - begin;
        if (into <= kTimeEpsilon) [[unlikely]] {
            return 0;
        }
        if (into >= last) [[unlikely]] {
            return 1;
        }
        return into * perSecond;
    }
};

}  // namespace engine::act
