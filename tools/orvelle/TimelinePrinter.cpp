#include "TimelinePrinter.hpp"

#include <cstdio>
#include <ostream>

#include "EventLog.hpp"
#include "Tokens.hpp"

namespace orvelle {

namespace {

constexpr int kSceneWidth = 24;  // the longest scene class fits
constexpr int kEventWidth = 17;  // "entrance finished"

std::string allFields(const engine::JournalEntry& entry) {
    std::string text;
    for (const auto& [key, value] : entry.fields) {
        appendItem(text, " ", key + "=" + value);
    }
    return text;
}

std::string looping(const engine::JournalEntry& entry) {
    return fieldOf(entry, "file") + (isTrue(fieldOf(entry, "loop")) ? "  (looping)" : "");
}

std::string messageSent(const engine::JournalEntry& entry) {
    std::string params = fieldOf(entry, "params");
    bool none = params.empty() || params == "{}";
    return fieldOf(entry, "name") + (none ? "" : "  " + params);
}

std::string effectsStopped(const engine::JournalEntry& entry) {
    std::string cut = fieldOf(entry, "cut");
    return cut.empty() ? std::string() : "cut: " + cut;
}

std::string photoWritten(const engine::JournalEntry& entry) {
    return fieldOf(entry, "path") + (isTrue(fieldOf(entry, "ok")) ? "" : "  (failed)");
}

struct Description {
    std::string_view event;
    std::string (*describe)(const engine::JournalEntry&);
};

constexpr Description kDescriptions[] = {
    {"scene built", [](const engine::JournalEntry& e) { return fieldOf(e, "class"); }},
    {"scene released", [](const engine::JournalEntry& e) { return fieldOf(e, "class"); }},
    {"message sent", messageSent},
    {"message received", [](const engine::JournalEntry& e) { return fieldOf(e, "text"); }},
    {"setting written",
     [](const engine::JournalEntry& e) { return fieldOf(e, "key") + " = " + fieldOf(e, "value"); }},
    {"music", looping},
    {"effect started", looping},
    {"music volume", [](const engine::JournalEntry& e) { return fieldOf(e, "volume"); }},
    {"effects stopped", effectsStopped},
    {"photo written", photoWritten},
    {"link opened", [](const engine::JournalEntry& e) { return fieldOf(e, "url"); }},
    {"packaging fault", [](const engine::JournalEntry& e) { return fieldOf(e, "what"); }},
    {"misuse", [](const engine::JournalEntry& e) { return fieldOf(e, "what"); }},
    {"error output", [](const engine::JournalEntry& e) { return fieldOf(e, "text"); }},
    {kFailureEvent, [](const engine::JournalEntry& e) { return fieldOf(e, "what"); }},
    {kStepEvent, [](const engine::JournalEntry& e) { return fieldOf(e, "text"); }},
};

std::string label(const engine::JournalEntry& entry) {
    if (entry.event == kStepEvent || entry.event == kFailureEvent) {
        return entry.event + " " + fieldOf(entry, "line");
    }
    return entry.event;
}

std::string padded(std::string text, int width) {
    if (text.size() < static_cast<std::size_t>(width)) {
        text.resize(static_cast<std::size_t>(width), ' ');
    }
    return text;
}

}  // namespace

std::string describeEvent(const engine::JournalEntry& entry) {
    for (const Description& description : kDescriptions) {
        if (description.event == entry.event) {
            return description.describe(entry);
        }
    }
    return allFields(entry);
}

std::string timelineLine(const engine::JournalEntry& entry) {
    char time[24];
    std::snprintf(time, sizeof time, "%8.3f", entry.time);
    std::string scene = entry.scene.empty() ? "-" : entry.scene;
    std::string line = std::string(time) + "  " + padded(scene, kSceneWidth) + "  ";
    std::string detail = describeEvent(entry);
    line += detail.empty() ? label(entry) : padded(label(entry), kEventWidth) + "  " + detail;
    return line;
}

void TimelinePrinter::operator()(const engine::JournalEntry& entry) const {
    out_ << timelineLine(entry) << '\n';
}

}  // namespace orvelle
