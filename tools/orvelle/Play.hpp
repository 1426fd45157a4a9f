#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "EventFilter.hpp"
#include "Scenario.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Geometry.hpp"

namespace orvelle {

// Exit statuses of the command line.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;      // an expectation did not hold
inline constexpr int kExitUnreadable = 2;  // bad scenario or input, or a fault under --strict

// The name standing for standard input (as the scenario) or output (as the JSONL file).
inline constexpr std::string_view kStandardStream = "-";

// How one play ended, for a caller that plays many: the exit status, the failing line and
// what it says, the game time played.
struct PlayReport {
    int status = kExitPassed;
    int line = 0;
    std::string message{};
    double gameSeconds = 0;
};

struct PlayOptions {
    // nullopt: the built-in story; "-": the scenario is read from `input`.
    std::optional<std::filesystem::path> scenario{};
    std::filesystem::path package{};
    // Kept between runs; nullopt: a fresh temporary folder, removed at the end unless the run
    // wrote photos or `keep` is set.
    std::optional<std::filesystem::path> data{};
    std::optional<engine::Size> screen{};
    // "-": standard output, the timeline and the summary then going to the error output.
    std::optional<std::filesystem::path> jsonl{};
    // The run's whole sound track as a WAV file, mixed as it plays.
    std::optional<std::filesystem::path> audio{};
    bool quiet = false;
    bool strict = false;
    bool keep = false;
    // `expect screenshot` writes the stored pictures instead of comparing with them.
    bool updateScreenshots = false;
    EventFilter filter{};
    bool colour = false;
    std::istream* input = nullptr;
    // The scene classes the game has; a scenario naming another is refused before it plays.
    // Empty: not checked.
    std::vector<std::string> sceneClasses{};
    // The node names the game and its package have (see NodeNames.hpp), asked for only when
    // the scenario names a node; a scenario naming another is refused before it plays. No
    // function, or no names (a damaged package): not checked.
    std::function<std::vector<std::string>()> nodeNames{};
    // Filled in at the end of the play when given.
    PlayReport* report = nullptr;
};

// What makes a command's input unusable, and the scenario line it names (0: none).
struct InputProblem {
    std::string message{};
    int line = 0;
};

// The scenario a command plays (`scenario`, or the built-in story when nullopt; "-" reads
// `input`), once it reads and the package folder exists; otherwise what is wrong.
std::variant<Scenario, InputProblem> loadInput(const std::optional<std::filesystem::path>& scenario,
                                               const std::filesystem::path& package,
                                               std::istream* input = nullptr);

// The same, saying what is wrong on `err` and giving nullopt then.
std::optional<Scenario> readInput(const std::optional<std::filesystem::path>& scenario,
                                  const std::filesystem::path& package, std::ostream& err,
                                  std::istream* input = nullptr);

// `orvelle play`: plays the scenario on a fresh device launched through `startHook`, prints
// the timeline (unless quiet) and the summary to `out`, and returns the exit status.
// Problems with the input go to `err`. The JSONL file, when asked for, ends with one
// "result" record: how the run ended, the failing line and the exit status.
int play(const PlayOptions& options, engine::StartHook startHook, std::ostream& out,
         std::ostream& err);

}  // namespace orvelle
