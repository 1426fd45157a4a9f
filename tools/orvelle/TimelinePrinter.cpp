/*
 * Turns journal entries into aligned timeline lines and streams them out. describeEvent looks the
 * event name up in a table of small formatting functions and falls back to listing all fields.
 * timelineLine cleans that detail, pads it, optionally colours it, and puts time and scene in
 * front. TimelinePrinter only adds the stream and the flush, so the text can be built without it.
 */
#include "TimelinePrinter.hpp"

#include <algorithm>
#include <optional>
#include <ostream>

#include <fmt/color.h>
#include <fmt/format.h>

#include "EventLog.hpp"
#include "Gestures.hpp"
#include "Runner.hpp"
#include "Tokens.hpp"

namespace orvelle {

namespace {

// The widths here are minimums: a longer name is not cut but pushes the rest of its line to the
// right.
constexpr int kSceneWidth = 24;  // the longest scene class fits
constexpr int kEventWidth = 18;  // "screenshot written"
// The scene column starts at 10 (8 for the time, 2 spaces), so tree lines sit two columns inside
// it.
constexpr int kTreeIndent = 12;  // under the scene column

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

// Empty parameters and an empty JSON object both count as none, leaving the bare name.
std::string messageSent(const engine::JournalEntry& entry) {
    std::string params = fieldOf(entry, "params");
    bool none = params.empty() || params == "{}";
    return fieldOf(entry, "name") + (none ? "" : "  " + params);
}

// An empty result makes timelineLine print the event name alone.
std::string effectsStopped(const engine::JournalEntry& entry) {
    std::string cut = fieldOf(entry, "cut");
    return cut.empty() ? std::string() : "cut: " + cut;
}

// Serves the game's photo, the kept copy and the screenshot alike, since all three carry "path"
// and "ok".
std::string photoWritten(const engine::JournalEntry& entry) {
    return fieldOf(entry, "path") + (isTrue(fieldOf(entry, "ok")) ? "" : "  (failed)");
}

std::string settingWritten(const engine::JournalEntry& entry) {
    const bool lost = fieldOf(entry, "saved") == "false";
    return fieldOf(entry, "key") + " = " + fieldOf(entry, "value") +
           (lost ? "  (the file could not be written)" : "");
}

// The outcome is tested first; "caused" and "changed" matter only when it is none of the three
// named ones. A claimed touch with hit "play" at "480,320" reads "play at 480,320: claimed";
// without a hit the line starts with "at".
std::string touched(const engine::JournalEntry& entry) {
    const std::string outcome = fieldOf(entry, "outcome");
    const std::string hit = fieldOf(entry, "hit");
    const std::string caused = fieldOf(entry, "caused");
    std::string what = outcome == "claimed"   ? "claimed"
                       : outcome == "refused" ? "refused: touches are off"
                       : outcome == "missed"  ? "nothing there; not claimed"
                       : caused.empty() || caused == "0"
                           ? "not claimed: no move or lift reaches the scene"
                       : fieldOf(entry, "changed") == "scene"
                           ? "changed the scene (above)"
                           : "acted on the touch-down (above); moves and the lift pass it by";
    return fmt::format("{}at {}: {}", hit.empty() ? "" : hit + " ", fieldOf(entry, "at"), what);
}

// The tree under its event line, indented past the time and the scene.
std::string nodeTree(const engine::JournalEntry& entry) {
    std::string text = fieldOf(entry, "path");
    const std::string tree = fieldOf(entry, "tree");
    // Splits at line ends: for "a\nb" (size 3) the first pass takes "a" and moves start to 2, the
    // second takes "b" and sets start to 4, which ends the loop. Clamping end to the size covers
    // the last line, where find returns npos.
    for (std::size_t start = 0; start <= tree.size();) {
        std::size_t end = std::min(tree.find('\n', start), tree.size());
        text += fmt::format("\n{:{}}{}", "", kTreeIndent,
                            std::string_view(tree).substr(start, end - start));
        start = end + 1;
    }
    return text;
}

// A plain function pointer, so the lambdas in the table must stay without captures.
struct Description {
    std::string_view event;
    std::string (*describe)(const engine::JournalEntry&);
};

// Searched from the top, and the first match wins. An event without a row still prints, through
// allFields, so a row is needed only for a nicer wording.
constexpr Description kDescriptions[] = {
    {"scene built", [](const engine::JournalEntry& e) { return fieldOf(e, "class"); }},
    {"scene released", [](const engine::JournalEntry& e) { return fieldOf(e, "class"); }},
    {"message sent", messageSent},
    {"message received", [](const engine::JournalEntry& e) { return fieldOf(e, "text"); }},
    {"setting written", settingWritten},
    {"music", looping},
    {"effect started", looping},
    {"music volume", [](const engine::JournalEntry& e) { return fieldOf(e, "volume"); }},
    {"effects stopped", effectsStopped},
    {"photo written", photoWritten},
    {"link opened", [](const engine::JournalEntry& e) { return fieldOf(e, "url"); }},
    {"packaging fault", [](const engine::JournalEntry& e) { return fieldOf(e, "what"); }},
    {"misuse", [](const engine::JournalEntry& e) { return fieldOf(e, "what"); }},
    {"error output", [](const engine::JournalEntry& e) { return fieldOf(e, "text"); }},
    {kPhotoKeptEvent, photoWritten},
    {kScreenshotEvent, photoWritten},
    {kTouchEvent, touched},
    {kNodesEvent, nodeTree},
    {kFailureEvent,
     [](const engine::JournalEntry& e) {
         return fmt::format("line {}: {}", fieldOf(e, "line"), fieldOf(e, "what"));
     }},
    {kStepEvent,
     [](const engine::JournalEntry& e) {
         return fmt::format("line {:<3}  {}", fieldOf(e, "line"), fieldOf(e, "text"));
     }},
};

// How an event stands out on a terminal: what went wrong in red, the player's steps in bold,
// a touch that came to nothing in yellow.
std::optional<fmt::text_style> styleOf(const engine::JournalEntry& entry) {
    const std::string_view event = entry.event;
    if (event == kFailureEvent || event == "packaging fault" || event == "misuse" ||
        event == "error output") {
        return fmt::fg(fmt::terminal_color::red) | fmt::emphasis::bold;
    }
    if (event == kStepEvent) {
        return fmt::emphasis::bold;
    }
    if (event == kTouchEvent) {
        return fmt::fg(fieldOf(entry, "outcome") == "claimed" ? fmt::terminal_color::green
                                                              : fmt::terminal_color::yellow);
    }
    if (event == "message sent" || event == "message received") {
        return fmt::fg(fmt::terminal_color::magenta);
    }
    // The trailing space limits the match to names whose first word is "scene", such as "scene
    // built" and "scene released".
    if (event.starts_with("scene ")) {
        return fmt::fg(fmt::terminal_color::cyan);
    }
    return std::nullopt;
}

}  // namespace

// The returned text is raw; timelineLine is what passes it through printable.
std::string describeEvent(const engine::JournalEntry& entry) {
    for (const Description& description : kDescriptions) {
        if (description.event == entry.event) {
            return description.describe(entry);
        }
    }
    return allFields(entry);
}

std::string timelineLine(const engine::JournalEntry& entry, bool colour) {
    const std::string scene = entry.scene.empty() ? "-" : entry.scene;
    // Must come before colouring: printable would turn the escape byte of the colour codes into
    // the visible text \x1B. It keeps line ends, which the lines of a node tree depend on.
    const std::string detail = printable(describeEvent(entry));
    // Without a detail the event is left unpadded, so the line has no trailing blanks.
    std::string what =
        detail.empty() ? entry.event : fmt::format("{:<{}}  {}", entry.event, kEventWidth, detail);
    // Colour goes on after padding, so its codes do not count towards the column width; time and
    // scene stay plain.
    if (colour) {
        if (std::optional<fmt::text_style> style = styleOf(entry)) {
            what = fmt::format(*style, "{}", what);
        }
    }
    // Time takes 8 characters with three decimals: 12.35 becomes "  12.350". From 10000 seconds on
    // it needs nine, and the line shifts by one.
    return fmt::format("{:8.3f}  {:<{}}  {}", entry.time, scene, kSceneWidth, what);
}

// The printer holds the stream by reference, so the stream must outlive it and any copy of it.
void TimelinePrinter::operator()(const engine::JournalEntry& entry) const {
    // Flushed line by line: a run that dies keeps every line before, the one saying why too.
    out_ << timelineLine(entry, colour_) << '\n' << std::flush;
}

}  // namespace orvelle
