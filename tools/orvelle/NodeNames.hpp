#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Check.hpp"
#include "engine/app/Application.hpp"

namespace orvelle {

// Every node name a scenario may use with this game and package, sorted: each name in the
// tree of every scene of `scenes`, built once on a scratch device and shown until it has
// arrived and settled (the game makes each named node as a scene is built or enters, the
// hidden ones and one thumbnail an item included), and each name in the package's layout
// files (`*.csb` at its root and in scenes/), which a scene may instance later. Empty when the
// build met a packaging fault: a damaged layout hides names, and the play reports the damage.
std::vector<std::string> knownNodeNames(const std::filesystem::path& package,
                                        const std::vector<SceneToBuild>& scenes,
                                        engine::StartHook startHook);

// The same names, gathered on the first call only (a scratch build takes a moment), so that
// many scenarios checked in one run share them.
std::function<std::vector<std::string>()> knownNodeNamesOnce(std::filesystem::path package,
                                                             std::vector<SceneToBuild> scenes,
                                                             engine::StartHook startHook);

}  // namespace orvelle
