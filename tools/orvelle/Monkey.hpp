#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"

namespace orvelle {

// What the monkey is told of the game it plays; it knows no scene by any other name.
struct MonkeyGame {
    engine::StartHook startHook = nullptr;
    // The game's scene classes: a run that shows any other has left the game.
    std::vector<std::string> scenes{};
    // The names of the messages the game takes from the host.
    std::vector<std::string> hostMessages{};
    // The stored flag that closes every touch while it is false.
    std::string touchGate{};
};

struct MonkeyOptions {
    std::uint64_t seed = 1;
    // Events to play; with `minutes` as well, whichever ends first. Neither: 10,000 events.
    std::optional<long long> events{};
    std::optional<double> minutes{};
    std::filesystem::path package{};
    // Kept between launches and after the run; nullopt: a fresh temporary folder.
    std::optional<std::filesystem::path> data{};
    // Where the replay of the run is written as it goes; removed after a passing run
    // unless `keepScenario`.
    std::filesystem::path scenario{};
    bool keepScenario = false;
    // Fail a run that never showed one of the game's scenes.
    bool everyScene = false;
    // Where a progress line goes (events so far, events a second, scenes visited): at most
    // once every `progressSeconds` of wall time, and at the end. nullptr: none.
    std::ostream* progress = nullptr;
    double progressSeconds = 20;
    // The limits the invariants hold the game to.
    double slowestFrame = 1.0;  // seconds of wall time
    double longestGate = 30.0;  // seconds of game time with the touch gate closed
};

struct MonkeyOutcome {
    bool passed = true;
    std::string failure{};  // what broke, at which event
    long long events = 0;
    long long steps = 0;
    int launches = 0;
    double wallSeconds = 0;
    double gameSeconds = 0;
    // Steps that ended in each scene, by class.
    std::map<std::string, long long> scenes{};
    std::filesystem::path data{};
};

// Plays seeded random events on the device harness and checks after every step that no
// frame took longer than `slowestFrame`, that the touch gate has not stayed closed longer
// than `longestGate`, that the stored-settings file loads, that the running scene is one of
// the game's, and that the engine reported no packaging fault or misuse. The replay is
// written to `options.scenario` step by step before each is played, so that it ends at the
// failing step even when the failure is a crash.
MonkeyOutcome runMonkey(const MonkeyGame& game, const MonkeyOptions& options);

// `orvelle monkey`: runs the monkey, prints the seed, the figures and the outcome to `out`;
// 0 when it passed, 1 when an invariant broke, 2 for unusable options.
int monkey(const MonkeyGame& game, MonkeyOptions options, std::ostream& out, std::ostream& err);

}  // namespace orvelle
