/*
 * Decides which timeline events are shown by matching their names against shell wildcards. Kinds
 * given to the filter have their dashes turned into spaces once, at construction, so `shows` only
 * has to match. `unknownKinds` uses the same conversion and matching, so a kind it reports would
 * select none of the known events in a filter either.
 */
#include "EventFilter.hpp"

#include <fnmatch.h>

#include <algorithm>

#include "EventLog.hpp"
#include "Gestures.hpp"
#include "Runner.hpp"

namespace orvelle {

namespace {

std::string spaced(std::string kind) {
    std::replace(kind.begin(), kind.end(), '-', ' ');
    return kind;
}

// The pattern has to cover the whole name: "music" does not match "music volume", but "music*"
// does. fnmatch needs null-terminated text, which a string_view does not promise, hence the copy;
// it returns 0 for a match.
bool matches(const std::string& kind, std::string_view event) {
    return ::fnmatch(kind.c_str(), std::string(event).c_str(), 0) == 0;
}

bool matchesAny(const std::vector<std::string>& kinds, std::string_view event) {
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const std::string& kind) { return matches(kind, event); });
}

std::vector<std::string> spacedAll(std::vector<std::string> kinds) {
    std::transform(kinds.begin(), kinds.end(), kinds.begin(), spaced);
    return kinds;
}

}  // namespace

EventFilter::EventFilter(std::vector<std::string> only, std::vector<std::string> hide)
    : only_(spacedAll(std::move(only))), hide_(spacedAll(std::move(hide))) {}

bool EventFilter::shows(std::string_view event) const {
    // Hiding wins: with only "scene *" and hide "scene-built", the event "scene built" is dropped.
    // The emptiness test is needed because an empty list matches nothing.
    return (only_.empty() || matchesAny(only_, event)) && !matchesAny(hide_, event);
}

std::vector<std::string> splitKinds(std::string_view list) {
    std::vector<std::string> kinds;
    while (!list.empty()) {
        // Without a comma `find` gives npos, which `min` turns into the end of the list.
        // "step,,touch" yields "step", then an empty word that is skipped, then "touch".
        const std::size_t comma = std::min(list.find(','), list.size());
        if (comma > 0) {
            kinds.emplace_back(list.substr(0, comma));
        }
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return kinds;
}

const std::vector<std::string_view>& knownEventKinds() {
    static const std::vector<std::string_view> kinds = {
        "scene built",     "scene entered",    "entrance finished", "scene released",
        "message sent",    "message received", "setting written",   "music",
        "music stopped",   "music volume",     "effect started",    "effects stopped",
        "photo written",   kPhotoKeptEvent,    kScreenshotEvent,    "link opened",
        "packaging fault", "misuse",           "error output",      "application ended",
        kStepEvent,        kFailureEvent,      kTouchEvent,         kNodesEvent,
    };
    return kinds;
}

std::vector<std::string> unknownKinds(const std::vector<std::string>& kinds) {
    std::vector<std::string> unknown;
    for (const std::string& kind : kinds) {
        const std::string pattern = spaced(kind);
        const auto& known = knownEventKinds();
        if (std::none_of(known.begin(), known.end(),
                         [&](std::string_view event) { return matches(pattern, event); })) {
            // Keeps the kind as the caller wrote it, dashes included, not the spaced pattern used
            // for matching.
            unknown.push_back(kind);
        }
    }
    return unknown;
}

}  // namespace orvelle
