#pragma once

#include <functional>
#include <vector>

#include "engine/action/Action.hpp"

// One step of a timed show: wait, then do.
struct TimedStep {
    double wait = 0;
    std::function<void()> step;
};

// The steps as one action sequence, each after the previous one's wait.
engine::ActionPtr timedSteps(std::vector<TimedStep> steps);
