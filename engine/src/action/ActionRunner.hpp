#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/action/Action.hpp"

namespace engine {

class Node;

// Steps every running action and timeline once a frame. Nodes register while they have
// actions; a node that dies, or whose actions are stopped, mid-frame is skipped safely.
// Actions started during a frame's update begin with the next frame.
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
    // True while advance() runs: changes to actions are deferred then.
    bool advancing() const { return advancing_; }

    // The nodes enrolled now.
    std::size_t activeNodes() const;

  private:
    void compact();
    enum class Stepped { Running, Ended, NodeDied };
    Stepped stepOne(Action& action, double dt);
    Stepped outcome(Action& action, bool finished);
    void prefetchAhead(std::size_t i, std::size_t count) const;
    bool stepLone(Node& node, double dt);
    void stepFrom(Node& node, std::size_t index, bool ended, double dt);
    void clearFreshMarks();

    std::vector<Node*> nodes_;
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
