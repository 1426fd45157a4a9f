#include "EventLog.hpp"

namespace orvelle {

void EventLog::follow(const engine::Journal* journal) {
    journal_ = journal;
    taken_ = 0;
    collect();
}

void EventLog::collect() {
    if (!journal_) {
        return;
    }
    const auto& fresh = journal_->entries();
    for (; taken_ < fresh.size(); ++taken_) {
        add(fresh[taken_]);
    }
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
