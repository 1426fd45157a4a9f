#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Play.hpp"

namespace orvelle {

// The scenario files that `orvelle play A B ...` plays: each file as given, and for a folder
// every *.play file below it, in name order. A name that is neither is kept, so that its
// play says it cannot be opened.
std::vector<std::filesystem::path> scenarioFiles(const std::vector<std::filesystem::path>& given);

// `orvelle play A B ...`: plays each scenario as `orvelle play` would, in a fresh data folder
// of its own (below `options.data` when given, else a temporary one), printing one line each
// (passed, failed with file:line and what was seen, unreadable) and a summary to `out`; with
// `junit`, also writes a JUnit XML report there, each scenario a test case holding its
// timeline. The exit status is the worst of theirs: 2 one could not be read or stopped at a
// packaging fault, 1 one failed, 0 every one passed.
int playMany(const std::vector<std::filesystem::path>& scenarios, const PlayOptions& options,
             const std::optional<std::filesystem::path>& junit, engine::StartHook startHook,
             std::ostream& out, std::ostream& err);

}  // namespace orvelle
