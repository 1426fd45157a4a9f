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
[[gnu::always_inline]] inline bool ActionRunner::stepLone(Node& node, std::size_t slot, double dt) {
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
        if (action->lends_) {
            lendFrom(slot, *action);
        }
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
// for what the node a few places ahead needs hides most of the wait for it. A node whose
// action lent its frame state needs only its own fields; another its first action.
[[gnu::always_inline]] inline void ActionRunner::prefetchAhead(std::size_t i,
                                                               std::size_t count) const {
    constexpr std::size_t kActionsAhead = 6;
    // Near the end the node itself stands in for the one ahead: no test of its own.
    const Slot& near = slots_[i + kActionsAhead < count ? i + kActionsAhead : i];
    if (near.track != kNoTrack) {
        __builtin_prefetch(&near.node->position_);
    } else if (near.node) {
        const char* action = reinterpret_cast<const char*>(near.node->actions_.first());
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
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        prefetchAhead(i, count);
        const Slot& slot = slots_[i];
        if (slot.track != kNoTrack) {
            act::LoopTrack& track = tracks_[slot.track];
            if (track.lender && track.step(*slot.node, dt)) [[likely]] {
                continue;
            }
            reclaim(track);
        }
        Node* node = slot.node;
        if (node && !stepLone(*node, i, dt)) {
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
        node.runnerSlot_ = static_cast<std::ptrdiff_t>(slots_.size());
        slots_.push_back({&node, kNoTrack});
        ++enrolled_;
    } else {
        reclaim(node);  // a new action or a timeline: the lone action is no longer alone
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
    reclaim(node);
    Slot& slot = slots_[static_cast<std::size_t>(node.runnerSlot_)];
    if (slot.track != kNoTrack) {
        freeTracks_.push_back(slot.track);
    }
    slot = {};
    node.runnerSlot_ = -1;
    holes_ = true;
    --enrolled_;
}

std::size_t ActionRunner::activeNodes() const {
    return enrolled_;
}

std::size_t ActionRunner::lentStates() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        tracks_, [](const act::LoopTrack& track) { return track.lender != nullptr; }));
}

void ActionRunner::reclaim(Node& node) {
    if (node.runnerSlot_ < 0) {
        return;
    }
    if (const std::uint32_t track = slots_[static_cast<std::size_t>(node.runnerSlot_)].track;
        track != kNoTrack) {
        reclaim(tracks_[track]);
    }
}

void ActionRunner::reclaim(act::LoopTrack& track) {
    if (Action* lender = track.lender) {
        lender->takeBack(track);
        lender->lent_ = false;
        track.lender = nullptr;
    }
}

// Takes the frame state of `action`, the lone action of the node in `slot`, when it lends one.
void ActionRunner::lendFrom(std::size_t slot, Action& action) {
    std::uint32_t& place = slots_[slot].track;
    if (place == kNoTrack) {
        if (freeTracks_.empty()) {
            place = static_cast<std::uint32_t>(tracks_.size());
            tracks_.emplace_back();
        } else {
            place = freeTracks_.back();
            freeTracks_.pop_back();
        }
    }
    act::LoopTrack& track = tracks_[place];
    if (action.lend(track)) {
        track.lender = &action;
        action.lent_ = true;
    } else if (!action.lends_) {
        // It never will: the node is an ordinary one again, its first action prefetched.
        freeTracks_.push_back(place);
        place = kNoTrack;
    }
}

void ActionRunner::compact() {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.node; });
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].node->runnerSlot_ = static_cast<std::ptrdiff_t>(i);
    }
    holes_ = false;
}

void ActionRunner::clearFreshMarks() {
    for (std::size_t slot : freshSlots_) {
        if (Node* node = slots_[slot].node) {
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
