#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "Scenario.hpp"

namespace orvelle {

using ParseOutcome = std::variant<Scenario, ParseError>;

// Reads scenario text, one step a line (`#` starts a comment; a leading UTF-8 byte-order mark
// is skipped). Stops at the first line that cannot be read and says why; text without steps,
// or that never launches the game, is an error at line 0. `file` names the text in steps and
// errors.
ParseOutcome parseScenario(std::string_view text, const std::string& file);

// Reads scenario text from a stream (standard input, say); `file` names it.
ParseOutcome readScenario(std::istream& in, const std::string& file);

// Reads a scenario file; a file that cannot be opened, or a folder, is an error at line 0.
ParseOutcome loadScenario(const std::filesystem::path& path);

}  // namespace orvelle
