#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "Scenario.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Geometry.hpp"

namespace orvelle {

// Exit statuses of the command line.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;      // an expectation did not hold
inline constexpr int kExitUnreadable = 2;  // bad scenario or input, or a fault under --strict

struct PlayOptions {
    std::optional<std::filesystem::path> scenario{};  // nullopt: the built-in story
    std::filesystem::path package{};
    // Kept between runs; nullopt: a fresh temporary folder, named at the end.
    std::optional<std::filesystem::path> data{};
    std::optional<engine::Size> screen{};
    std::optional<std::filesystem::path> jsonl{};
    bool quiet = false;
    bool strict = false;
};

// The scenario a command plays (`scenario`, or the built-in story when nullopt), once it reads
// and the package folder exists; otherwise says what is wrong on `err` and gives nullopt.
std::optional<Scenario> readInput(const std::optional<std::filesystem::path>& scenario,
                                  const std::filesystem::path& package, std::ostream& err);

// `orvelle play`: plays the scenario on a fresh device launched through `startHook`, prints
// the timeline (unless quiet) and the summary to `out`, and returns the exit status.
// Problems with the input go to `err`.
int play(const PlayOptions& options, engine::StartHook startHook, std::ostream& out,
         std::ostream& err);

}  // namespace orvelle
