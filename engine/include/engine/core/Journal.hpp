#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Recent.hpp"

namespace engine {

// One thing a player or the host would notice, stamped with game time and the running scene.
struct JournalEntry {
    double time = 0;
    std::string scene;
    std::string event;  // "scene built", "setting written", "effect started", ...
    std::vector<std::pair<std::string, std::string>> fields;

    const std::string* field(std::string_view key) const;
};

// The run's record of what happened, in order. Only the latest entries are kept, so a long
// run on a phone does not grow with it; the harness reads since a mark, the command line
// follows every entry through the observer.
class Journal {
  public:
    using Observer = std::function<void(const JournalEntry&)>;
    // Several scene changes' worth of entries.
    static constexpr std::size_t kKept = 256;

    explicit Journal(std::size_t kept = kKept) : entries_(kept) {}

    void add(JournalEntry entry);
    const Recent<JournalEntry>& entries() const { return entries_; }
    // Told of every entry as it is added.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

  private:
    Recent<JournalEntry> entries_;
    Observer observer_;
};

}  // namespace engine
