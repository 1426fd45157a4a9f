#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "Scenario.hpp"

namespace orvelle {

using ParseOutcome = std::variant<Scenario, ParseError>;

// Reads scenario text, one step a line (`#` starts a comment). Stops at the first line that
// cannot be read and says why; `file` names the text in steps and errors.
ParseOutcome parseScenario(std::string_view text, const std::string& file);

// Reads a scenario file; a file that cannot be opened is an error at line 0.
ParseOutcome loadScenario(const std::filesystem::path& path);

}  // namespace orvelle
