#include "action/ActionRunner.hpp"

#include <algorithm>
#include <utility>

#include "engine/action/Action.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// How the step of `action` just made went. An action whose node died during the step was
// handed over to orphan_ and is freed here, now that its step has returned.
[[gnu::always_inline]] inline ActionRunner::Stepped ActionRunner::outcome(Action& action,
                                                                          bool finished) {
    if (!currentNode_) [[unlikely]] {
        current_ = nullptr;
        orphan_.reset();
        return Stepped::NodeDied;
    }
    return finished || action.stopped_ ? Stepped::Ended : Stepped::Running;
}

// Steps `action` of currentNode_ and tells how that went. current_ is left set: the caller
// clears it before anything else can call back.
[[gnu::always_inline]] inline ActionRunner::Stepped ActionRunner::stepOne(Action& action,
                                                                          double dt) {
    current_ = &action;
    return outcome(action, action.step(dt));
}

// The common case, kept short: a node whose one action runs on, without a timeline. False
// when the node is not such a case (nothing was done then).
[[gnu::always_inline]] inline bool ActionRunner::stepLone(Node& node, double dt) {
    ActionList& actions = node.actions_;
    Action* action = actions.size() == 1 ? actions[0].get() : nullptr;
    if (!action || action->stopped_ || action->fresh_ || node.timeline_) {
        return false;
    }
    currentNode_ = &node;
    current_ = action;
    const bool finished = action->step(dt);
    // Unless a node enrolled or withdrew meanwhile (this one dying, say), its actions and
    // timeline are as they were. The node and its action stay current until the next node's
    // turn or the pass's end: no callback runs in between.
    if (!disturbed_ && !finished && !action->stopped_) [[likely]] {
        return true;
    }
    disturbed_ = false;
    const Stepped stepped = outcome(*action, finished);
    if (stepped == Stepped::NodeDied) {
        return true;
    }
    if (stepped == Stepped::Ended || actions.size() != 1 || node.timeline_) {
        const bool ended = stepped == Stepped::Ended;
        if (ended) {
            actions[0].reset();
        }
        stepFrom(node, 1, ended, dt);
    }
    return true;
}

// Steps the actions of currentNode_ from `index` on, then its timeline, and tidies up after
// them. `ended` tells that a slot before `index` emptied.
void ActionRunner::stepFrom(Node& node, std::size_t index, bool ended, double dt) {
    current_ = nullptr;
    ActionList& actions = node.actions_;
    // The list may grow while stepping (fresh actions are appended), so it is read by index.
    for (std::size_t i = index; i < actions.size(); ++i) {
        Action* action = actions[i].get();
        if (!action || action->stopped_) {
            ended = true;
            continue;
        }
        if (action->fresh_) {
            continue;
        }
        const Stepped stepped = stepOne(*action, dt);
        if (stepped == Stepped::NodeDied) {
            return;
        }
        current_ = nullptr;
        if (stepped == Stepped::Ended) {
            actions[i].reset();
            ended = true;
        }
    }
    // With several actions, one may have stopped another that had already run this frame.
    if (ended || actions.size() > 1) {
        actions.eraseIf([](const ActionPtr& action) { return !action || action->stopped_; });
    }
    if (node.timeline_ && node.timeline_->playing()) {
        node.timeline_->advance(dt);
        if (!currentNode_) {
            return;
        }
    }
    currentNode_ = nullptr;
    if (actions.empty() && !node.timeline_) {
        withdraw(node);
    }
}

// A frame walks thousands of nodes and their actions, each its own block of memory: asking
// for the first action of a node a few places ahead hides most of the wait for it.
[[gnu::always_inline]] inline void ActionRunner::prefetchAhead(std::size_t i,
                                                               std::size_t count) const {
    constexpr std::size_t kActionsAhead = 6;
    // Near the end the node itself stands in for the one ahead: no test of its own.
    const Node* near = nodes_[i + kActionsAhead < count ? i + kActionsAhead : i];
    if (near) {
        const char* action = reinterpret_cast<const char*>(near->actions_.first());
        __builtin_prefetch(action);  // a prefetch of null is harmless
        __builtin_prefetch(action + 64);
    }
}

void ActionRunner::advance(double dt) {
    if (holes_) {
        compact();
    }
    advancing_ = true;
    // Nodes enrolled during the pass have only fresh actions: they wait for the next frame.
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        prefetchAhead(i, count);
        Node* node = nodes_[i];
        if (node && !stepLone(*node, dt)) {
            currentNode_ = node;
            stepFrom(*node, 0, false, dt);
        }
    }
    currentNode_ = nullptr;
    current_ = nullptr;
    advancing_ = false;
    disturbed_ = false;
    clearFreshMarks();
    if (holes_) {
        compact();
    }
}

void ActionRunner::enroll(Node& node) {
    if (node.runnerSlot_ < 0) {
        node.runnerSlot_ = static_cast<std::ptrdiff_t>(nodes_.size());
        nodes_.push_back(&node);
        ++enrolled_;
    }
    if (advancing_) {
        disturbed_ = true;
        // Enrolling is how a run() during the pass shows itself. Slots stay put until the
        // pass ends (a node that dies leaves a hole), so they are safe to keep.
        freshSlots_.push_back(static_cast<std::size_t>(node.runnerSlot_));
    }
}

void ActionRunner::withdraw(Node& node) {
    disturbed_ |= advancing_;
    if (currentNode_ == &node) {
        if (current_) {
            // The node is going: the action being stepped must outlive its own step.
            current_->stop();
            if (const std::size_t at = node.actions_.find(current_); at < node.actions_.size()) {
                orphan_ = std::move(node.actions_[at]);
            }
        }
        currentNode_ = nullptr;
    }
    if (node.runnerSlot_ < 0) {
        return;
    }
    nodes_[static_cast<std::size_t>(node.runnerSlot_)] = nullptr;
    node.runnerSlot_ = -1;
    holes_ = true;
    --enrolled_;
}

std::size_t ActionRunner::activeNodes() const {
    return enrolled_;
}

void ActionRunner::compact() {
    std::erase(nodes_, nullptr);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        nodes_[i]->runnerSlot_ = static_cast<std::ptrdiff_t>(i);
    }
    holes_ = false;
}

void ActionRunner::clearFreshMarks() {
    for (std::size_t slot : freshSlots_) {
        if (Node* node = nodes_[slot]) {
            for (std::size_t i = 0; i < node->actions_.size(); ++i) {
                if (ActionPtr& action = node->actions_[i]) {
                    action->fresh_ = false;
                }
            }
        }
    }
    freshSlots_.clear();
}

}  // namespace engine
