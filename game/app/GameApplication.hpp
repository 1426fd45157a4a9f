#pragma once

#include "engine/app/Application.hpp"

// The game's application object: configures the view, the frame rate and the asset search
// paths at launch and runs the start-up scene. It holds no state of its own.
class GameApplication : public engine::Application {
  public:
    // The start-up sequence; always succeeds.
    bool launched(engine::Engine& engine) override;
    // Only stops the frame loop; music is left as it is.
    void enteredBackground(engine::Engine& engine) override;
    // Only starts the frame loop again.
    void enteringForeground(engine::Engine& engine) override;
};
