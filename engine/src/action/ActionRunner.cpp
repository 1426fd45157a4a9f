#include "action/ActionRunner.hpp"

#include <algorithm>
#include <utility>

#include "engine/action/Action.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// Inlined into the pass: one call per node fewer, registers saved once a frame.
[[gnu::always_inline]] inline void ActionRunner::stepNode(Node& node, double dt) {
    currentNode_ = &node;
    // Set when a slot emptied or an action was found stopped: the list is then compacted.
    bool ended = false;
    // The list may grow while stepping (fresh actions are appended), so it is read by index.
    for (std::size_t i = 0; i < node.actions_.size(); ++i) {
        Action* action = node.actions_[i].get();
        if (!action || action->stopped_) [[unlikely]] {
            ended = true;
            continue;
        }
        if (action->fresh_) [[unlikely]] {
            continue;
        }
        current_ = action;
        const bool finished = action->step(dt);
        current_ = nullptr;
        if (!currentNode_) [[unlikely]] {
            orphan_.reset();  // the node died during the step, and handed its action over
            return;
        }
        if (finished || action->stopped_) [[unlikely]] {
            node.actions_[i].reset();
            ended = true;
        }
    }
    // With several actions, one may have stopped another that had already run this frame.
    if (ended || node.actions_.size() > 1) {
        node.actions_.eraseIf([](const ActionPtr& action) { return !action || action->stopped_; });
    }
    if (node.timeline_ && node.timeline_->playing()) {
        node.timeline_->advance(dt);
        if (!currentNode_) {
            return;
        }
    }
    currentNode_ = nullptr;
    if (node.actions_.empty() && !node.timeline_) {
        withdraw(node);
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
        if (Node* node = nodes_[i]) {
            stepNode(*node, dt);
        }
    }
    advancing_ = false;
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
        // Enrolling is how a run() during the pass shows itself. Slots stay put until the
        // pass ends (a node that dies leaves a hole), so they are safe to keep.
        freshSlots_.push_back(static_cast<std::size_t>(node.runnerSlot_));
    }
}

void ActionRunner::withdraw(Node& node) {
    if (currentNode_ == &node) {
        if (current_) {
            // The node is going: the action being stepped must outlive its own step.
            current_->stop();
            orphan_ = std::move(node.actions_[node.actions_.find(current_)]);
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
