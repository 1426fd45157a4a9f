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

}  // namespace orvelle
