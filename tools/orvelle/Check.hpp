#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace orvelle {

// One scene class the game can make on its own, for building every scene once.
struct SceneToBuild {
    std::string sceneClass{};
    std::function<std::unique_ptr<engine::Scene>(engine::Engine&)> make{};
};

struct CheckOptions {
    std::filesystem::path package{};
    // The game's own scene list, when it offers one; each is built and shown once after the
    // story. Without it, the story alone visits the scenes.
    std::vector<SceneToBuild> scenes{};
    // One JSON document in place of the text: "story" ("played through" or where it stopped),
    // "unreached", "built", "poseMismatches", "faults" (lists of text), "scenes" (each scene
    // built on its own as it arrived: {"scene", "nodes"}, the records of `orvelle nodes
    // --json`) and "exit".
    bool json = false;
};

// `orvelle check`: plays the built-in story, builds every scene it is given, and lists every
// packaging fault with the scene that asked, and every scene class the story did not reach.
// Returns 0 only when there is no fault and the story played through.
int check(const CheckOptions& options, engine::StartHook startHook, std::ostream& out,
          std::ostream& err);

}  // namespace orvelle
