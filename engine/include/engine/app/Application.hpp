#pragma once

#include <memory>

namespace engine {

class Engine;

// The game's application object. The engine calls it when the host has launched the native
// part and when the application goes to the background or comes back.
class Application {
  public:
    virtual ~Application() = default;
    // Returns whether the launch succeeded.
    virtual bool launched(Engine& engine) = 0;
    virtual void enteredBackground(Engine& engine) = 0;
    virtual void enteringForeground(Engine& engine) = 0;
};

// What a host's native start hook produces: exactly one application object for one run.
using StartHook = std::unique_ptr<Application> (*)();

}  // namespace engine
