#pragma once

#include <iosfwd>
#include <string>

#include "engine/core/Journal.hpp"

namespace orvelle {

// One readable, aligned line for an event:
// "  12.350  MainMenu                  message sent       showAd"
std::string timelineLine(const engine::JournalEntry& entry);

// What an event is about, without time and scene ("loadAdMobBanner {"bundleid":"loadADMob"}").
std::string describeEvent(const engine::JournalEntry& entry);

// Prints each event it is given as a timeline line.
class TimelinePrinter {
  public:
    explicit TimelinePrinter(std::ostream& out) : out_(out) {}
    void operator()(const engine::JournalEntry& entry) const;

  private:
    std::ostream& out_;
};

}  // namespace orvelle
