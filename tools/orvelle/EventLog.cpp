#include "EventLog.hpp"

namespace orvelle {

void EventLog::follow(engine::Journal* journal) {
    // A journal followed before (or one that outlives this log) goes quiet.
    following_ = std::make_shared<bool>(true);
    if (!journal) {
        return;
    }
    // What the journal holds from before, then every entry as it is added: the journal keeps
    // only its latest entries, so a long step must not be read after the fact.
    for (const engine::JournalEntry& entry : journal->entries()) {
        add(entry);
    }
    journal->setObserver(
        [this, live = std::weak_ptr<bool>(following_)](const engine::JournalEntry& entry) {
            if (!live.expired()) {
                add(entry);
            }
        });
}

void EventLog::add(engine::JournalEntry entry) {
    entries_.push_back(std::move(entry));
    for (const Listener& listener : listeners_) {
        listener(entries_.back());
    }
}

std::vector<const engine::JournalEntry*> eventsSince(const EventLog& log, std::size_t from,
                                                     std::string_view event) {
    std::vector<const engine::JournalEntry*> found;
    const auto& entries = log.entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].event == event) {
            found.push_back(&entries[i]);
        }
    }
    return found;
}

std::vector<std::string> fieldValues(const EventLog& log, std::string_view event,
                                     std::string_view key) {
    std::vector<std::string> values;
    for (const auto* entry : eventsSince(log, 0, event)) {
        values.push_back(fieldOf(*entry, key));
    }
    return values;
}

std::string fieldOf(const engine::JournalEntry& entry, std::string_view key) {
    const std::string* value = entry.field(key);
    return value ? *value : std::string();
}

}  // namespace orvelle
