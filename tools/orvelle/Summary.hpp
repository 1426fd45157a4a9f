#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {
class Device;
}

namespace orvelle {

class EventLog;

// What a run leaves for the player and the host to look at, gathered at its end.
struct Summary {
    std::vector<std::string> scenes;  // in the order they were entered
    // Full paths of the game's own photo files, each once, with how many times it was written.
    std::vector<std::pair<std::string, int>> photos;
    // Full paths of each photo's copy under its own name, then of the screenshots, in order.
    std::vector<std::string> kept;
    std::vector<std::string> screenshots;
    // The remembered choices the wedding is built from, by group ("bride", "groom", "cake"),
    // each "key=value" as stored ("key=-" when not stored).
    std::vector<std::pair<std::string, std::string>> choices;
    // What was missing, where it was looked for, who asked; then the settings file, when
    // some of the game's writes could not reach it.
    std::vector<std::string> faults;
    std::size_t packagingFaults = 0;  // the first of `faults`, the package's own
    int unsavedSettings = 0;          // the writes that did not reach the settings file
};

Summary summarize(const EventLog& log, host::Device& device);

// A few labelled lines, indented under "summary".
void print(std::ostream& out, const Summary& summary);

// One labelled item of the summary, the others aligned under it ("none" for no items).
void printList(std::ostream& out, std::string_view label, const std::vector<std::string>& items);

}  // namespace orvelle
