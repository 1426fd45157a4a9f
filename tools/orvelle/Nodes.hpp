#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Check.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Geometry.hpp"

namespace orvelle {

struct NodesOptions {
    std::filesystem::path package{};
    std::string sceneClass{};
    // Game time from the scene's arrival to the print, so that its entrance has played.
    double after = 2;
    std::optional<engine::Size> screen{};
    // One JSON document in place of the text: "scene", "time", "leaving", and the tree's
    // records (see treeJson).
    bool json = false;
};

// `orvelle nodes SCENE`: launches the game and lets its start-up reach the scene, or settle
// and then puts the one scene class on stage on its own; lets `after` seconds pass (fewer
// when the scene leaves on its own) and prints its node tree, then every packaging fault the
// run met (the tree shows the stand-ins; the run fails). An unknown class or a missing package
// is unreadable input.
int nodes(const NodesOptions& options, const std::vector<SceneToBuild>& scenes,
          engine::StartHook startHook, std::ostream& out, std::ostream& err);

// `orvelle nodes --list`: the scene classes `nodes` can build, one a line.
void listScenes(const std::vector<SceneToBuild>& scenes, std::ostream& out);

}  // namespace orvelle
