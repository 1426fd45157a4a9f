#pragma once

#include <string>
#include <vector>

namespace engine {

class Platform;

// A piece of the package the game asked for and did not find.
struct Fault {
    std::string kind;      // "layout", "node", "animation", "picture", "sound", "particle", "file"
    std::string what;      // the name as the game gave it
    std::string lookedIn;  // where it was looked for (a node path, a file list, a layout)
    std::string scene;     // the class of the scene that asked, or "" before any scene
    std::string detail;    // e.g. a parse error with its file and line

    std::string describe() const;
};

// Packaging faults, each reported once to the error output. In strict mode the first fault
// marks the run failed; the harness and `orvelle check` stop on it.
class Faults {
  public:
    explicit Faults(Platform& platform) : platform_(platform) {}

    void setStrict(bool strict) { strict_ = strict; }
    bool strict() const { return strict_; }

    // Records a fault unless the same one was already recorded.
    void report(Fault fault);

    const std::vector<Fault>& all() const { return faults_; }
    bool failed() const { return strict_ && !faults_.empty(); }

  private:
    Platform& platform_;
    bool strict_ = false;
    std::vector<Fault> faults_;
};

}  // namespace engine
