/*
 * Stores each entry before showing it to the observer; field lookup returns the first match, or
 * null without one.
 */
#include "engine/core/Journal.hpp"

namespace engine {

const std::string* JournalEntry::field(std::string_view key) const {
    for (const auto& [name, value] : fields) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

void Journal::add(JournalEntry entry) {
    entries_.push(std::move(entry));
    if (observer_) {
        observer_(entries_.back());
    }
}

}  // namespace engine
