/*
 * Boils a run's event log down to a Summary and writes that as a short aligned text block.
 * summarize picks log entries by event name and reads their fields as text, then asks the device
 * for its settings, and for the writable folder when writes went unsaved. print takes only the
 * finished Summary, so it needs neither log nor device, and lays out each section through
 * printList. Both share the "none" convention for sections without content.
 */
#include "Summary.hpp"

#include <algorithm>
#include <ostream>
#include <string_view>

#include <fmt/format.h>

#include "EventLog.hpp"
#include "Runner.hpp"
#include "Tokens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/Settings.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

constexpr std::size_t kLabelWidth = 7;  // "choices"

// The views point at string literals in weddingChoices, so they stay valid for the whole run.
struct ChoiceGroup {
    std::string_view name;
    std::vector<std::string_view> keys;
};

// The stored choices the wedding scene reads when it is built.
const std::vector<ChoiceGroup>& weddingChoices() {
    static const std::vector<ChoiceGroup> groups = {
        {"bride", {"crown", "dress", "firak", "earRings", "shoes"}},
        {"groom", {"crown1", "shirt", "pent", "bow", "hair", "shoes1"}},
        {"cake", {"cake1", "cake2", "belt", "flower", "decoration", "texture"}},
    };
    return groups;
}

// Keys keep the order of the group, and a key that is not stored still takes its place: with
// nothing stored, the bride's text begins "crown=- dress=-".
std::string storedChoices(const engine::Settings& settings, const ChoiceGroup& group) {
    std::string text;
    for (std::string_view key : group.keys) {
        auto found = settings.all().find(key);
        std::string value = found == settings.all().end() ? "-" : engine::describe(found->second);
        appendItem(text, " ", std::string(key) + "=" + value);
    }
    return text;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        appendItem(text, separator, item);
    }
    return text;
}

// The game writes every photo to the same file name, so a path may come back.
void countPhoto(std::vector<std::pair<std::string, int>>& photos, const std::string& path) {
    // Linear search that keeps the order of first writes: the same path written three times gives
    // one pair with the count 3.
    auto same = std::find_if(photos.begin(), photos.end(),
                             [&](const auto& photo) { return photo.first == path; });
    if (same == photos.end()) {
        photos.emplace_back(path, 1);
    } else {
        ++same->second;
    }
}

}  // namespace

Summary summarize(const EventLog& log, host::Device& device) {
    Summary summary;
    for (const auto* entry : eventsSince(log, 0, "scene entered")) {
        summary.scenes.push_back(entry->scene);
    }
    for (const auto* entry : eventsSince(log, 0, "photo written")) {
        if (isTrue(fieldOf(*entry, "ok"))) {
            countPhoto(summary.photos, fieldOf(*entry, "path"));
        }
    }
    for (const auto* entry : eventsSince(log, 0, kPhotoKeptEvent)) {
        if (isTrue(fieldOf(*entry, "ok"))) {
            summary.kept.push_back(fieldOf(*entry, "path"));
        }
    }
    for (const auto* entry : eventsSince(log, 0, kScreenshotEvent)) {
        if (isTrue(fieldOf(*entry, "ok"))) {
            summary.screenshots.push_back(fieldOf(*entry, "path"));
        }
    }
    summary.faults = fieldValues(log, "packaging fault", "what");
    // Taken before the settings line is added below, so it counts just the leading entries of
    // `faults` that came from the log.
    summary.packagingFaults = summary.faults.size();
    for (const auto* entry : eventsSince(log, 0, "setting written")) {
        summary.unsavedSettings += fieldOf(*entry, "saved") == "false" ? 1 : 0;
    }
    if (summary.unsavedSettings > 0) {
        // All lost writes share one line, worded by count: "1 write could not reach", "3 writes
        // could not reach".
        const auto file = device.writableFolder() / engine::Settings::kFileName;
        summary.faults.push_back(
            fmt::format("settings: {} write{} could not reach {}", summary.unsavedSettings,
                        summary.unsavedSettings == 1 ? "" : "s", file.string()));
    }
    // The engine is asked for only once the device has launched; otherwise `choices` stays empty
    // and prints as "none".
    if (device.launched()) {
        for (const ChoiceGroup& group : weddingChoices()) {
            summary.choices.emplace_back(group.name,
                                         storedChoices(device.engine().settings(), group));
        }
    }
    return summary;
}

void printList(std::ostream& out, std::string_view label, const std::vector<std::string>& items) {
    // The first item shares the label's line; later ones get a blank label of the same width, so
    // items start at column 11 (2 + 7 + 2).
    out << fmt::format("  {:<{}}  {}\n", label, kLabelWidth,
                       items.empty() ? "none" : items.front());
    for (std::size_t i = 1; i < items.size(); ++i) {
        out << fmt::format("  {:<{}}  {}\n", "", kLabelWidth, items[i]);
    }
}

void print(std::ostream& out, const Summary& summary) {
    out << "summary\n";
    // A one-item list keeps all scenes on one line. "none" is chosen here because a list holding
    // one empty string is not empty, and printList would show a blank.
    printList(out, "scenes", {summary.scenes.empty() ? "none" : joined(summary.scenes, " > ")});
    std::vector<std::string> photos = summary.kept;
    for (const std::string& shot : summary.screenshots) {
        photos.push_back(shot + "  (screenshot)");
    }
    for (const auto& [path, times] : summary.photos) {
        photos.push_back(fmt::format("{}  (the game's file, written {} time{})", path, times,
                                     times == 1 ? "" : "s"));
    }
    printList(out, "photos", photos);
    std::vector<std::string> choices;
    for (const auto& [group, values] : summary.choices) {
        choices.push_back(group + ": " + values);
    }
    printList(out, "choices", choices);
    printList(out, "faults", summary.faults);
}

}  // namespace orvelle
