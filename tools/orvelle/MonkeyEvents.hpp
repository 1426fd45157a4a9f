#pragma once

#include <string>
#include <vector>

#include "MonkeyChance.hpp"
#include "Scenario.hpp"

namespace host {
class Device;
}

namespace orvelle {

// One thing a player, the phone or the host does: the steps that play it, each with the
// scenario line that replays it.
struct MonkeyEvent {
    std::vector<Step> steps;
};

// Picks the next event for the game running on `device`: taps, drags and rubs at random
// points and on random visible nodes of the running scene, a finger put down, moved, lifted
// or cancelled, the back key, a trip to the background, a wait of a frame to a few seconds,
// or one of the host's messages. A phone never puts down a finger that is already down, so
// while `fingerDown` a new touch first lifts it.
MonkeyEvent nextEvent(Chance& chance, const host::Device& device,
                      const std::vector<std::string>& hostMessages, bool fingerDown);

// Whether a finger is down once `action` has been played, given whether one was before.
bool fingerDownAfter(const Action& action, bool fingerDown);

// The scenario line of a step the monkey plays.
std::string scenarioLine(const Action& action);

}  // namespace orvelle
