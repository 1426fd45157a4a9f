#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Geometry.hpp"

namespace engine {

// What the engine needs from the device it runs on: the stand-in desktop host, a test
// harness or the Android glue implements it. Calls arrive on the main thread.
class Platform {
  public:
    virtual ~Platform() = default;

    // The screen in device pixels.
    virtual Size frameSize() const = 0;
    // The folder the game may write to; it exists for the engine's whole life.
    virtual std::filesystem::path writableFolder() const = 0;
    // One text message to the host application (the game's bridge peer).
    virtual void sendToHost(std::string_view text) = 0;
    // The game asks for a link to be opened outside the game.
    virtual void openLink(std::string_view url) = 0;
    // The game asks the application to end.
    virtual void endApplication() = 0;
    // One line for the error output (diagnostics, packaging faults).
    virtual void reportError(std::string_view line) = 0;
};

}  // namespace engine
