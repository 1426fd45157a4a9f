#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scenario.hpp"
#include "engine/core/Geometry.hpp"

namespace host {
class Device;
}

// The touch steps of a scenario, played on the device as a finger would.
namespace orvelle {

class EventLog;

// The event each touch-down is told as, after what it caused, with "at" (x,y), "hit" (what
// stood frontmost there, "" for nothing), "outcome": "claimed", "unclaimed" (the scene let it
// pass), "refused" (touches were off) or "missed" (nothing there, and nothing claimed it),
// and "caused": how many events the touch-down itself brought about.
inline constexpr std::string_view kTouchEvent = "touch";

// The device's finger, telling the log what came of every touch-down.
class Finger {
  public:
    Finger(host::Device& device, EventLog& log) : device_(device), log_(log) {}

    host::Device& device() const { return device_; }
    // Puts the finger down at `point` and tells the outcome.
    void down(engine::Vec2 point);

  private:
    host::Device& device_;
    EventLog& log_;
};

// Each returns what went wrong (a target that names no node in the running scene), or
// nullopt once the gesture has been played.
std::optional<std::string> play(Finger& finger, const step::Tap& tap);
std::optional<std::string> play(Finger& finger, const step::Down& down);
std::optional<std::string> play(Finger& finger, const step::Move& move);
// Down on the first target, moves in a straight line to the second, up: one frame a move.
std::optional<std::string> play(Finger& finger, const step::Drag& drag);
// Down on the first target, onto the second, then small moves inside the second's box, up.
std::optional<std::string> play(Finger& finger, const step::Rub& rub);

}  // namespace orvelle
