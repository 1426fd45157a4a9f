#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "action/LoopTrack.hpp"
#include "engine/action/Action.hpp"

namespace engine {

class Node;

// Steps every running action and timeline once a frame. Nodes register while they have
// actions; a node that dies, or whose actions are stopped, mid-frame is skipped safely.
// Actions started during a frame's update begin with the next frame. A node whose one action
// is an endless loop in the middle of a tween is stepped from a state the loop lends
// (act::LoopTrack), until the step ends or anything touches the node's actions.
class ActionRunner {
  public:
    // One frame: each enrolled node's actions in order, then its playing timeline.
    void advance(double dt);

    // Used by Node: a node enrolls when it gets an action or a timeline, and withdraws when
    // it dies (an action of it being stepped then is stopped).
    void enroll(Node& node);
    // Used by Node::run: an action run while advance() runs begins with the next frame.
    void admit(Action& action) const { action.fresh_ = advancing_; }
    void withdraw(Node& node);
    // Brings `node`'s lone action up to date when the runner steps its frame state: before
    // the action or its node's actions change.
    void reclaim(Node& node);
    // True while advance() runs: changes to actions are deferred then.
    bool advancing() const { return advancing_; }

    // The nodes enrolled now.
    std::size_t activeNodes() const;
    // The nodes whose lone action has lent its frame state now.
    std::size_t lentStates() const;

  private:
    static constexpr std::uint32_t kNoTrack = UINT32_MAX;
    // An enrolled node, and its place in tracks_ once its lone action has lent a frame state.
    struct Slot {
        Node* node = nullptr;
        std::uint32_t track = kNoTrack;
    };

    void compact();
    void reclaim(act::LoopTrack& track);
    void lendFrom(std::size_t slot, Action& action);
    enum class Stepped { Running, Ended, NodeDied };
    Stepped stepOne(Action& action, double dt);
    Stepped outcome(Action& action, bool finished);
    void prefetchAhead(std::size_t i, std::size_t count) const;
    bool stepLone(Node& node, std::size_t slot, double dt);
    void stepFrom(Node& node, std::size_t index, bool ended, double dt);
    void clearFreshMarks();

    std::vector<Slot> slots_;
    // Frame states lent by lone actions, apart from the slots so that a frame over nodes
    // without one walks a short array. A node keeps its place here while enrolled, so the
    // places of nodes enrolled one after another lie side by side, as the frame reads them.
    std::vector<act::LoopTrack> tracks_;
    std::vector<std::uint32_t> freeTracks_;  // left by withdrawn nodes
    bool advancing_ = false;
    bool holes_ = false;
    // A node enrolled or withdrew during the pass: the lone path looks again at its node.
    bool disturbed_ = false;
    std::vector<std::size_t> freshSlots_;  // nodes given actions during the pass
    std::size_t enrolled_ = 0;
    Node* currentNode_ = nullptr;
    Action* current_ = nullptr;  // the action of currentNode_ being stepped
    // The action being stepped when its node died: kept until its step returns.
    ActionPtr orphan_;
};

}  // namespace engine
