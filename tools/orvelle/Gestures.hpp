#pragma once

#include <optional>
#include <string>

#include "Scenario.hpp"

namespace host {
class Device;
}

// The touch steps of a scenario, played on the device as a finger would.
namespace orvelle {

// Each returns what went wrong (a target that names no node in the running scene), or
// nullopt once the gesture has been played.
std::optional<std::string> play(host::Device& device, const step::Tap& tap);
std::optional<std::string> play(host::Device& device, const step::Down& down);
std::optional<std::string> play(host::Device& device, const step::Move& move);
// Down on the first target, moves in a straight line to the second, up: one frame a move.
std::optional<std::string> play(host::Device& device, const step::Drag& drag);
// Down on the first target, onto the second, then small moves inside the second's box, up.
std::optional<std::string> play(host::Device& device, const step::Rub& rub);

}  // namespace orvelle
