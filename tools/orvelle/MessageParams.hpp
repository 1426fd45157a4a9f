#pragma once

#include <string_view>

#include "Scenario.hpp"

namespace orvelle {

// The parameters of a sent message from the journal's compact JSON ("" or "{}" for none).
// Members that are not strings keep their JSON text; text that is not an object gives none.
Params decodeParams(std::string_view json);

}  // namespace orvelle
