#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvelle {

// Which events the timeline shows: those matching an `--only` kind (every event when there
// is none), less those matching a `--hide` kind. A kind is an event name or a shell wildcard
// over names ("scene *", "message*"); a '-' in a kind stands for a space ("message-sent").
class EventFilter {
  public:
    EventFilter() = default;
    EventFilter(std::vector<std::string> only, std::vector<std::string> hide);

    bool shows(std::string_view event) const;

  private:
    std::vector<std::string> only_;
    std::vector<std::string> hide_;
};

// The kinds of a comma-separated list ("step,touch,message-sent"), empty words dropped.
std::vector<std::string> splitKinds(std::string_view list);

// The event kinds the command line knows of: the engine's and its own.
const std::vector<std::string_view>& knownEventKinds();

// The kinds in `kinds` that match no known event kind, as written.
std::vector<std::string> unknownKinds(const std::vector<std::string>& kinds);

}  // namespace orvelle
