#pragma once

#include "action/ActionRunner.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

class Engine::Internals {
  public:
    ActionRunner actions;
};

// The runner that steps the actions of `engine`'s nodes.
inline ActionRunner& actionRunner(const Engine& engine) {
    return engine.internals().actions;
}

}  // namespace engine
