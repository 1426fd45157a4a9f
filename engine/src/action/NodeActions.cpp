// The action half of Node: the engine's runner keeps and steps a node's actions.
#include <cassert>
#include <utility>

#include "core/EngineInternals.hpp"
#include "engine/action/Action.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// The returned pointer only observes: the runner owns the action and frees it once it ends.
Action* Node::run(std::unique_ptr<Action> action) {
    assert(action && "Node::run: the action is null");
    return actionRunner(engine()).run(*this, std::move(action));
}

// Null or an ended action is ignored, as the runner only compares addresses to find it.
void Node::stopAction(Action* action) {
    actionRunner(engine()).stop(*this, action);
}

void Node::stopAllActions() {
    actionRunner(engine()).stopAll(*this);
    // The timeline is paused but kept, so the node stays enrolled.
    if (timeline_) {
        timeline_->pause();
    }
}

std::size_t Node::runningActions() const {
    return actionRunner(engine()).running(*this);
}

Timeline* Node::runTimeline(std::unique_ptr<Timeline> timeline) {
    assert(timeline && "Node::runTimeline: the timeline is null");
    timeline_ = std::move(timeline);
    timeline_->attach(*this);
    // A node already enrolled keeps its place.
    actionRunner(engine()).enroll(*this);
    return timeline_.get();
}

}  // namespace engine
