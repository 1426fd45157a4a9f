#pragma once

#include <iosfwd>
#include <string>

#include "engine/core/Journal.hpp"

namespace orvelle {

// One readable, aligned line for an event (a node tree adds its lines below):
// "  12.350  MainMenu                  message sent        showAd"
// With `colour`, the event and its detail carry terminal colours by kind.
std::string timelineLine(const engine::JournalEntry& entry, bool colour = false);

// What an event is about, without time and scene ("loadAdMobBanner {"bundleid":"loadADMob"}").
std::string describeEvent(const engine::JournalEntry& entry);

// Prints each event it is given as a timeline line, each flushed as it is written.
class TimelinePrinter {
  public:
    explicit TimelinePrinter(std::ostream& out, bool colour = false) : out_(out), colour_(colour) {}
    void operator()(const engine::JournalEntry& entry) const;

  private:
    std::ostream& out_;
    bool colour_;
};

}  // namespace orvelle
