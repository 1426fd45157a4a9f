#pragma once

#include <iosfwd>
#include <string>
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
    // Full paths of the captures written, each once, with how many times it was written.
    std::vector<std::pair<std::string, int>> photos;
    // The remembered choices the wedding is built from, by group ("bride", "groom", "cake"),
    // each "key=value" as stored ("key=-" when not stored).
    std::vector<std::pair<std::string, std::string>> choices;
    std::vector<std::string> faults;  // what was missing, where it was looked for, who asked
};

Summary summarize(const EventLog& log, host::Device& device);

// A few labelled lines, indented under "summary".
void print(std::ostream& out, const Summary& summary);

}  // namespace orvelle
