#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "action/ActionList.hpp"
#include "engine/action/Action.hpp"

namespace engine {

class Node;

// Keeps the running actions of every node that has some, and steps them and the nodes'
// timelines once a frame, node by node in the order the nodes enrolled. A node enrolls when
// it gets an action or a timeline and withdraws once it has neither, or dies; one that dies,
// or whose actions are stopped, mid-frame is skipped safely. Actions run during a frame begin
// with the next.
class ActionRunner {
  public:
    // One frame: each enrolled node's actions in order, then its playing timeline.
    void advance(double dt);

    // The actions of Node (see there).
    Action* run(Node& node, ActionPtr action);
    void stop(Node& node, const Action* action);
    // Stops every action of `node`; it withdraws unless it has a timeline.
    void stopAll(Node& node);
    std::size_t running(const Node& node) const;
    // A node given a timeline enrolls for it.
    void enroll(Node& node);
    // A node that dies withdraws (an action of it being stepped then is stopped).
    void withdraw(Node& node);

    // The nodes enrolled now.
    std::size_t activeNodes() const { return places_.size(); }

  private:
    // An enrolled node and its actions; the node is null where one withdrew.
    struct Enrolled {
        Node* node = nullptr;
        ActionList actions;
    };

    std::size_t placeOf(Node& node);
    void step(std::size_t place, double dt);
    void dropIfIdle(std::size_t place);
    void drop(std::size_t place);
    void compact();
    void settleFresh();

    // In the order the nodes enrolled, read front to back each frame.
    std::vector<Enrolled> nodes_;
    std::unordered_map<const Node*, std::size_t> places_;  // where each node is in nodes_
    std::size_t holes_ = 0;
    bool advancing_ = false;
    std::vector<std::size_t> freshNodes_;  // places of the nodes given actions during the pass
    const Node* current_ = nullptr;        // the node being stepped, until it dies
    Action* stepping_ = nullptr;           // its action in the middle of its step
    // The action being stepped when its node died: kept until its step returns.
    ActionPtr orphan_;
};

}  // namespace engine
