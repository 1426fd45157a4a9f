#include "action/ActionRunner.hpp"

#include <utility>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// One node's turn: its actions in the order they were run, then its timeline. Any of them may
// stop the others, run new ones (nodes_ may grow: it is read by place), or destroy the node
// (current_ is cleared then). Inlined into the pass: a call per node cost about a sixth of a
// frame of 10,000 looping moves (bench/actions_bench).
[[gnu::always_inline]] inline void ActionRunner::step(std::size_t place, double dt) {
    Node& node = *nodes_[place].node;
    current_ = &node;
    bool ended = false;
    for (std::size_t i = 0; i < nodes_[place].actions.size(); ++i) {
        ActionList::Entry& entry = nodes_[place].actions[i];
        Action* action = entry.action.get();
        if (!action || action->stopped()) {
            ended = true;
            continue;
        }
        if (entry.fresh) {
            continue;
        }
        stepping_ = action;
        const bool finished = action->step(dt);
        stepping_ = nullptr;
        if (!current_) {
            orphan_.reset();
            return;
        }
        if (finished || action->stopped()) {
            nodes_[place].actions[i].action.reset();
            ended = true;
        }
    }
    // With several actions, one may have stopped another that had already run this frame.
    if (ended || nodes_[place].actions.size() > 1) {
        nodes_[place].actions.dropEnded();
    }
    if (Timeline* timeline = node.timeline(); timeline && timeline->playing()) {
        timeline->advance(dt);
        if (!current_) {
            return;
        }
    }
    current_ = nullptr;
    if (nodes_[place].actions.empty()) {
        dropIfIdle(place);
    }
}

void ActionRunner::advance(double dt) {
    // Withdrawn nodes leave holes, skipped until they are half the list: closing them moves
    // every node after them.
    if (holes_ * 2 > nodes_.size()) {
        compact();
    }
    advancing_ = true;
    // Nodes enrolled during the pass have only fresh actions: they wait for the next frame.
    const std::size_t count = nodes_.size();
    for (std::size_t place = 0; place < count; ++place) {
        // A frame of many nodes waits on memory: asking for the action and the node a few
        // places ahead takes about a tenth off a frame of 10,000 looping moves and a fifth off
        // one of 1,000 nodes of the game's kinds of actions (bench/actions_bench).
        constexpr std::size_t kAhead = 6;
        if (place + kAhead < count) {
            const Enrolled& ahead = nodes_[place + kAhead];
            const char* action = reinterpret_cast<const char*>(ahead.actions.firstAction());
            __builtin_prefetch(action);  // a prefetch of null is harmless
            __builtin_prefetch(action + 64);
            __builtin_prefetch(ahead.node);
        }
        if (nodes_[place].node) {
            step(place, dt);
        }
    }
    advancing_ = false;
    settleFresh();
}

Action* ActionRunner::run(Node& node, ActionPtr action) {
    action->start(node);
    Action* observer = action.get();
    const std::size_t place = placeOf(node);
    nodes_[place].actions.push_back({std::move(action), advancing_});
    return observer;
}

void ActionRunner::stop(Node& node, const Action* action) {
    const auto found = places_.find(&node);
    if (!action || found == places_.end()) {
        return;
    }
    ActionList& actions = nodes_[found->second].actions;
    const std::size_t at = actions.find(action);
    if (at == actions.size()) {
        return;  // ended already, or another node's
    }
    actions[at].action->stop();
    if (!advancing_) {
        actions.erase(at);
        dropIfIdle(found->second);
    }
}

void ActionRunner::stopAll(Node& node) {
    const auto found = places_.find(&node);
    if (found == places_.end()) {
        return;
    }
    ActionList& actions = nodes_[found->second].actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (ActionPtr& action = actions[i].action) {
            action->stop();
        }
    }
    if (!advancing_) {
        actions.clear();
    }
    dropIfIdle(found->second);
}

std::size_t ActionRunner::running(const Node& node) const {
    const auto found = places_.find(&node);
    if (found == places_.end()) {
        return 0;
    }
    const ActionList& actions = nodes_[found->second].actions;
    std::size_t count = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ActionPtr& action = actions[i].action;
        count += action && !action->stopped() ? 1 : 0;
    }
    return count;
}

void ActionRunner::enroll(Node& node) {
    placeOf(node);
}

// The place of `node`, enrolling it first if need be; a node given actions during the pass is
// noted, so that they begin with the next frame. Places stay put until the pass ends.
std::size_t ActionRunner::placeOf(Node& node) {
    const auto [found, added] = places_.try_emplace(&node, nodes_.size());
    if (added) {
        nodes_.push_back({&node, {}});
    }
    if (advancing_) {
        freshNodes_.push_back(found->second);
    }
    return found->second;
}

void ActionRunner::withdraw(Node& node) {
    if (current_ == &node) {
        if (stepping_) {
            // The node is going: the action being stepped must outlive its own step.
            stepping_->stop();
            ActionList& actions = nodes_[places_.at(&node)].actions;
            if (const std::size_t at = actions.find(stepping_); at < actions.size()) {
                orphan_ = std::move(actions[at].action);
            }
            stepping_ = nullptr;
        }
        current_ = nullptr;
    }
    if (const auto found = places_.find(&node); found != places_.end()) {
        drop(found->second);
    }
}

// A node without actions or a timeline withdraws, but not while it is being stepped.
void ActionRunner::dropIfIdle(std::size_t place) {
    const Enrolled& enrolled = nodes_[place];
    if (enrolled.node != current_ && enrolled.actions.empty() && !enrolled.node->timeline()) {
        drop(place);
    }
}

void ActionRunner::drop(std::size_t place) {
    Enrolled& enrolled = nodes_[place];
    places_.erase(enrolled.node);
    enrolled.node = nullptr;
    enrolled.actions.clear();
    ++holes_;
}

void ActionRunner::compact() {
    std::erase_if(nodes_, [](const Enrolled& enrolled) { return !enrolled.node; });
    for (std::size_t place = 0; place < nodes_.size(); ++place) {
        places_[nodes_[place].node] = place;
    }
    holes_ = 0;
}

void ActionRunner::settleFresh() {
    for (std::size_t place : freshNodes_) {
        ActionList& actions = nodes_[place].actions;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            actions[i].fresh = false;
        }
    }
    freshNodes_.clear();
}

}  // namespace engine
