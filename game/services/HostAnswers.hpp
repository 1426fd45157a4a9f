#pragma once

#include <string_view>

namespace engine {
class Engine;
}

// The host's two answers, "returnFromBanner" and "returnFromUnity": their only effect is to
// write stored settings, which the scenes read when they are built or poll.
namespace hostanswers {

inline constexpr std::string_view returnFromBanner = "returnFromBanner";
inline constexpr std::string_view returnFromUnity = "returnFromUnity";

// Handles one wire text from the host. Text the bridge cannot read (not JSON, a number out of
// a double's range, nesting past its bound) is reported on the error output as
// "error: on line N: reason" and stores nothing; unknown names and malformed parameters are
// ignored.
void handle(engine::Engine& engine, std::string_view text);

// Makes `handle` the receiver of the engine's host bridge for this run.
void install(engine::Engine& engine);

}  // namespace hostanswers
