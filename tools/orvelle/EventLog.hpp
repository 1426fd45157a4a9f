#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Journal.hpp"

namespace orvelle {

// Event names the command line adds to the engine's own journal events.
inline constexpr std::string_view kStepEvent = "step";
inline constexpr std::string_view kFailureEvent = "failed";

// Everything that happened in one run, across launches: the journal entries of each engine
// in turn, plus the command line's own (the steps played, failures). Listeners
// (the timeline, the JSONL file) hear every entry once, in order.
class EventLog {
  public:
    using Listener = std::function<void(const engine::JournalEntry&)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // Takes the entries `journal` (a new launch's) holds, then each one as it is added, until
    // the next call (nullptr: none) or the end of this log, whichever comes first.
    void follow(engine::Journal* journal);
    void add(engine::JournalEntry entry);
    // Forgets the entries kept so far (their listeners have heard them); the next one added
    // is at index 0. For a session of any length that reads entries back only within a step.
    void forget() { entries_.clear(); }

    const std::vector<engine::JournalEntry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

  private:
    // Alive while the journal followed last may add entries.
    std::shared_ptr<bool> following_;
    std::vector<engine::JournalEntry> entries_;
    std::vector<Listener> listeners_;
};

// The entries of `event` in the log from index `from` on.
std::vector<const engine::JournalEntry*> eventsSince(const EventLog& log, std::size_t from,
                                                     std::string_view event);

// The `key` field of every `event` entry in the log, in order.
std::vector<std::string> fieldValues(const EventLog& log, std::string_view event,
                                     std::string_view key);

// A field's value, or "" when the entry has none.
std::string fieldOf(const engine::JournalEntry& entry, std::string_view key);

}  // namespace orvelle
