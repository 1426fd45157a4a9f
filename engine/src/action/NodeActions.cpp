// The action half of Node: running, stopping and counting actions, and the timeline.
#include <algorithm>
#include <cassert>
#include <utility>

#include "action/ActionRunner.hpp"
#include "engine/action/Action.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// Gives a node its running actions and its timeline, and keeps the node enrolled with the engine's
// runner while it has either to step. An action is admitted and started before the node takes
// ownership, and the caller gets a plain pointer for stopping it later. Stopping marks an action
// at once, but its entry leaves the list here only when the runner is not advancing, so a list
// being walked keeps its places.
Action* Node::run(std::unique_ptr<Action> action) {
    assert(action && "Node::run: the action is null");
    ActionRunner& runner = engine().actions();
    runner.admit(*action);
    action->start(*this);
    Action* observer = action.get();
    actions_.push_back(std::move(action));
    runner.enroll(*this);
    return observer;
}

void Node::stopAction(Action* action) {
    if (!action) {
        return;
    }
    ActionRunner& runner = engine().actions();
    // The pointer is only compared with the node's entries before it is used, so one whose action
    // has already left the list ends here harmlessly.
    const std::size_t found = actions_.find(action);
    if (found == actions_.size()) {
        return;  // ended already, or another node's
    }
    actions_[found]->stop();
    if (!runner.advancing()) {
        actions_.erase(found);
        // A timeline needs the runner as well, so losing the last action withdraws the node only
        // when it has none.
        if (actions_.empty() && !timeline_) {
            runner.withdraw(*this);
        }
    }
}

void Node::stopAllActions() {
    ActionRunner& runner = engine().actions();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]) {
            actions_[i]->stop();
        }
    }
    if (!runner.advancing()) {
        actions_.clear();
    }
    if (timeline_) {
        // The paused timeline stays attached, and the node stays enrolled with it.
        timeline_->pause();
    } else if (actions_.empty() && runnerSlot_ >= 0) {
        runner.withdraw(*this);
    }
}

std::size_t Node::runningActions() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // During an advance the list may hold empty or stopped entries, so its size can exceed
        // this count.
        if (actions_[i] && !actions_[i]->stopped()) {
            ++count;
        }
    }
    return count;
}

Timeline* Node::runTimeline(std::unique_ptr<Timeline> timeline) {
    assert(timeline && "Node::runTimeline: the timeline is null");
    timeline_ = std::move(timeline);
    timeline_->attach(*this);
    engine().actions().enroll(*this);
    return timeline_.get();
}

}  // namespace engine
