#pragma once

#include <memory>
#include <vector>

namespace engine {

class Engine;
class Node;

// Detached nodes handed out in place of missing package content, so that a packaging fault
// never becomes a null dereference. They live as long as the engine.
class StandIns {
  public:
    explicit StandIns(Engine& engine) : engine_(engine) {}
    ~StandIns();

    template <class T>
    T* make() {
        auto node = std::make_unique<T>(engine_);
        T* observer = node.get();
        kept_.push_back(std::move(node));
        return observer;
    }

  private:
    Engine& engine_;
    std::vector<std::unique_ptr<Node>> kept_;
};

}  // namespace engine
