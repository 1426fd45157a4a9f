// Reads a layout file's text: the indented node tree, then the timeline.
#include <algorithm>
#include <array>
#include <utility>

#include "assets/TextValues.hpp"
#include "layout/LayoutText.hpp"

namespace engine::layout {

namespace {

// Matched exactly and case-sensitively against the first word of an entry line.
constexpr std::array<std::pair<std::string_view, EntryType>, 5> kEntryTypes{{
    {"node", EntryType::Node},
    {"sprite", EntryType::Sprite},
    {"particle", EntryType::Particle},
    {"bar", EntryType::Bar},
    {"layout", EntryType::Layout},
}};

// TimelineReader::read must know each word listed here: it treats a word other than "timeline" and
// "animation" as a key line.
constexpr std::array<std::string_view, 3> kTimelineWords{"timeline", "animation", "key"};

// A '#' that begins a word starts a comment, so "color=#ff0000" is not one.
std::string_view withoutComment(std::string_view line) {
    // In "a#b # note" the first '#' follows a letter and is passed over; the second follows a
    // space, so "a#b " is returned.
    for (std::size_t at = line.find('#'); at != std::string_view::npos;
         at = line.find('#', at + 1)) {
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
            return line.substr(0, at);
        }
    }
    return line;
}

// Two spaces per level; a tab or an odd count is a mistake worth reporting.
std::optional<int> depthOf(std::string_view line) {
    const std::size_t spaces = line.find_first_not_of(' ');
    // Four spaces give depth 2, three give nothing. A line of spaces alone also gives nothing, so
    // readLine has to drop blank lines before asking.
    if (spaces == std::string_view::npos || line[spaces] == '\t' || spaces % 2 != 0) {
        return std::nullopt;
    }
    return static_cast<int>(spaces / 2);
}

// Good for one run, since run moves the results out of the members. The first error ends the
// reading, so later lines are not looked at.
class Parser {
  public:
    ParsedLayout run(std::string_view text) {
        int number = 0;
        while (!text.empty() && !parsed_.error) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // Without a final newline the rest of the text is the last line, and removing all of
            // it ends the loop.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (auto error = readLine(withoutComment(line), number)) {
                parsed_.error = ParseError{number, std::move(*error)};
            }
        }
        if (!parsed_.error && parsed_.entries.empty()) {
            parsed_.error = ParseError{std::max(number, 1), "the layout has no root entry"};
        }
        parsed_.timeline = std::move(timeline_).finish();
        return std::move(parsed_);
    }

  private:
    std::optional<std::string> readLine(std::string_view line, int number) {
        const std::vector<std::string_view> words = text::splitWords(line);
        if (words.empty()) {
            return std::nullopt;
        }
        const std::optional<int> depth = depthOf(line);
        if (!depth) {
            return std::string("bad indentation (two spaces per level)");
        }
        if (std::find(kTimelineWords.begin(), kTimelineWords.end(), words[0]) !=
            kTimelineWords.end()) {
            // One-way switch: from here on readEntry refuses entries, so the whole tree must stand
            // before the first timeline line.
            inTimeline_ = true;
            if (*depth != 0) {
                return std::string("bad indentation: timeline lines are not indented");
            }
            return timeline_.read(words);
        }
        return readEntry(words, *depth, number);
    }

    std::optional<std::string> readEntry(const std::vector<std::string_view>& words, int depth,
                                         int number) {
        auto type = std::find_if(kEntryTypes.begin(), kEntryTypes.end(),
                                 [&words](const auto& known) { return known.first == words[0]; });
        // Checked before inTimeline_, so a misspelt timeline word is reported as an unknown type,
        // not as a misplaced entry.
        if (type == kEntryTypes.end()) {
            return "unknown type " + text::quoted(words[0]);
        }
        if (inTimeline_) {
            return std::string("a node entry after the timeline");
        }
        if (auto error = checkDepth(depth)) {
            return error;
        }
        // In "sprite pos=1,2" the name was left out; the '=' gives that away, so a name cannot
        // contain one.
        if (words.size() < 2 || words[1].find('=') != std::string_view::npos) {
            return std::string("the entry needs a name");
        }
        Entry entry;
        entry.line = number;
        entry.depth = depth;
        entry.type = type->second;
        entry.name = std::string(words[1]);
        const std::vector<std::string_view> attributes(words.begin() + 2, words.end());
        if (auto error = parseAttributes(entry.type, attributes, entry.attributes)) {
            return error;
        }
        // Reached only once the attributes have parsed, so a half-read entry never joins the list.
        // checkDepth compares the next entry with this one's depth.
        parsed_.entries.push_back(std::move(entry));
        return std::nullopt;
    }

    // One root; a child is one level below the entry before it, or shallower.
    std::optional<std::string> checkDepth(int depth) const {
        if (parsed_.entries.empty()) {
            return depth == 0 ? std::nullopt
                              : std::optional<std::string>("bad indentation: the root is indented");
        }
        if (depth == 0) {
            return std::string("a second root entry (one root per layout)");
        }
        // After an entry at depth 1, depths 1 and 2 pass and 3 fails. nestedEntries relies on this
        // to index names by depth.
        if (depth > parsed_.entries.back().depth + 1) {
            return std::string("bad indentation: more than one level deeper than the line above");
        }
        return std::nullopt;
    }

    ParsedLayout parsed_;
    TimelineReader timeline_;
    bool inTimeline_ = false;
};

}  // namespace

ParsedLayout parseLayout(std::string_view text) {
    return Parser().run(text);
}

}  // namespace engine::layout
