#pragma once

#include <vector>

#include "Check.hpp"

namespace orvelle {

// Every scene class of the game with its own way of being made, for `orvelle check`.
std::vector<SceneToBuild> gameScenes();

}  // namespace orvelle
