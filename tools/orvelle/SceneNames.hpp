#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Scenario.hpp"

namespace orvelle {

// The first step naming a scene class that is not among `classes` (`until scene`, `expect
// scene`), as a parse error with its line and the nearest classes; nullopt when every name is
// known. A typo would otherwise wait out its whole `within`.
std::optional<ParseError> unknownSceneClass(const Scenario& scenario,
                                            const std::vector<std::string>& classes);

// Whether a step names a node (a touch on a node, `nodes PATH`, `expect visible|x|... PATH`).
bool namesNodes(const Scenario& scenario);

// The first step whose node path holds a name that is not among `names` (a name of no scene
// and no layout), as a parse error with its line and the nearest names; nullopt when every
// name is known. A typo would otherwise be found only once the game reached that step.
std::optional<ParseError> unknownNodeName(const Scenario& scenario,
                                          const std::vector<std::string>& names);

}  // namespace orvelle
