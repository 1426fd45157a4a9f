/*
 * Flattens the steps into wait, call, wait, call, so waits of 1.0 and 0.5 fire at 1.0 and 1.5.
 */
#include "services/TimedSteps.hpp"

#include <utility>

#include "engine/action/Actions.hpp"

engine::ActionPtr timedSteps(std::vector<TimedStep> steps) {
    std::vector<engine::ActionPtr> actions;
    for (TimedStep& timed : steps) {
        actions.push_back(engine::act::wait(timed.wait));
        actions.push_back(engine::act::call(std::move(timed.step)));
    }
    return engine::act::sequence(std::move(actions));
}
