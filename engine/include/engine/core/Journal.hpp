#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One thing a player or the host would notice, stamped with game time and the running scene.
struct JournalEntry {
    double time = 0;
    std::string scene;
    std::string event;  // "scene built", "setting written", "effect started", ...
    std::vector<std::pair<std::string, std::string>> fields;

    const std::string* field(std::string_view key) const;
};

// The run's record of what happened, in order. Read by the harness and the command line.
class Journal {
  public:
    using Observer = std::function<void(const JournalEntry&)>;

    void add(JournalEntry entry);
    const std::vector<JournalEntry>& entries() const { return entries_; }
    // Told of every entry as it is added.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

  private:
    std::vector<JournalEntry> entries_;
    Observer observer_;
};

}  // namespace engine
