#pragma once

#include <string>
#include <vector>

#include "MonkeyChance.hpp"
#include "Scenario.hpp"

namespace orvelle {

// What a host might send, good or bad: a known message with a valid, edge or garbage
// parameter, an unknown name, malformed JSON, a huge text or bytes that are not UTF-8. Each
// comes as the step that replays it: `host` where the words can say it, else `host-raw`.
Action hostMessage(Chance& chance, const std::vector<std::string>& knownNames);

}  // namespace orvelle
