#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.hpp"

namespace enginetest {

// A node that writes "<name> enter|finished|exit|destroyed" into a shared log, and can run
// a test's code once it has been entered.
class LoggingNode : public engine::Node {
  public:
    LoggingNode(engine::Engine& engine, std::string name, std::vector<std::string>& log)
        : Node(engine), log_(log) {
        setName(std::move(name));
    }
    ~LoggingNode() override { log_.push_back(name() + " destroyed"); }
    void onEnter() override {
        log_.push_back(name() + " enter");
        Node::onEnter();
        if (whenEntered) {
            whenEntered();
        }
    }
    void onEntranceFinished() override {
        log_.push_back(name() + " finished");
        Node::onEntranceFinished();
    }
    void onExit() override {
        log_.push_back(name() + " exit");
        Node::onExit();
    }

    std::function<void()> whenEntered;

  private:
    std::vector<std::string>& log_;
};

}  // namespace enginetest
