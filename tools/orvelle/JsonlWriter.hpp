#pragma once

#include <iosfwd>
#include <string>

#include "engine/core/Journal.hpp"

namespace orvelle {

// One JSON object for an event: "t" (seconds of game time), "scene", "event", then the
// event's own fields; flags become booleans, numbers numbers and "params" an object.
std::string jsonLine(const engine::JournalEntry& entry);

// Writes each event it is given as one line of JSON, each flushed as it is written.
class JsonlWriter {
  public:
    explicit JsonlWriter(std::ostream& out) : out_(out) {}
    void operator()(const engine::JournalEntry& entry) const;

  private:
    std::ostream& out_;
};

}  // namespace orvelle
