/*
 * Loads each layout file once into a template and hands out clones of its node tree and timelines
 * over its shared data. A request goes through load, which finds the template by the asked name or
 * the resolved file, or else has it parsed. Building a file with nested layouts calls load again
 * for each of them, so loading is recursive; the stack of files being built catches cycles and
 * limits the depth. Failures are reported as faults and answered with empty nodes or timelines, so
 * callers get an object either way.
 */
#include "engine/layout/Layouts.hpp"

#include <algorithm>

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "layout/LayoutBuild.hpp"
#include "layout/LayoutText.hpp"

namespace engine {

// A parsed layout: the prototype every instance is cloned from, and the timeline they share.
struct Layouts::Template {
    std::unique_ptr<Node> prototype;
    std::size_t nodes = 0;  // in the prototype, nested layouts included
    // Shared with the timelines handed out, so the data outlives clear while one of them still
    // exists.
    std::shared_ptr<const TimelineData> timeline;
    std::vector<Nested> nested;
};

namespace {

// Where each "layout" entry of a file sits below its root.
std::vector<Layouts::Nested> nestedEntries(const std::vector<layout::Entry>& entries) {
    std::vector<Layouts::Nested> nested;
    std::vector<std::string> names;  // of the latest entry at each depth
    for (const layout::Entry& entry : entries) {
        // Cuts the names back to this entry's ancestors. For a root, a child "a" and below it a
        // layout entry "b", the names are root, a, b and the path becomes "a/b"; the root's name
        // is left out because paths are relative to it.
        names.resize(static_cast<std::size_t>(entry.depth));
        names.push_back(entry.name);
        if (entry.depth == 0 || entry.type != layout::EntryType::Layout) {
            continue;
        }
        std::string path;
        for (std::size_t i = 1; i < names.size(); ++i) {
            path += (i > 1 ? "/" : "") + names[i];
        }
        nested.push_back({std::move(path), *entry.attributes.file});
    }
    return nested;
}

}  // namespace

Layouts::Layouts(Engine& engine) : engine_(engine) {}

// Defined here because destroying the templates needs the complete Template type, which only this
// source file has.
Layouts::~Layouts() = default;

std::unique_ptr<Node> Layouts::instance(std::string_view name) {
    if (const Template* found = load(name)) {
        return found->prototype->clone();
    }
    auto standIn = std::make_unique<Node>(engine_);
    standIn->setName(std::string(name));
    return standIn;
}

std::unique_ptr<Timeline> Layouts::timeline(std::string_view name) {
    if (const Template* found = load(name)) {
        return std::make_unique<Timeline>(engine_, found->timeline);
    }
    auto empty = std::make_shared<TimelineData>();
    // Names the source in the fault that play reports when the animation is not found in this
    // empty data.
    empty->file = std::string(name);
    return std::make_unique<Timeline>(engine_, std::move(empty));
}

std::vector<Layouts::Nested> Layouts::nestedIn(std::string_view name) {
    const Template* found = load(name);
    return found ? found->nested : std::vector<Nested>{};
}

void Layouts::clear() {
    // The name table holds plain pointers into the templates, so it goes first.
    byName_.clear();
    templates_.clear();
}

const Layouts::Template* Layouts::load(std::string_view name, const IncludedFrom* from) {
    // Names as asked and resolved files are cached separately, so two spellings of one file share
    // a template. Failures are not cached: asking again tries, and reports, again.
    if (auto known = byName_.find(name); known != byName_.end()) {
        return known->second;
    }
    const Files& files = engine_.files();
    const std::optional<std::string> resolved =
        files.resolve(name, [&files](const std::string& c) { return files.hasFile(c); });
    if (!resolved) {
        engine_.reportFault("layout", std::string(name), files.describeLookup(name));
        return nullptr;
    }
    // The template is stored only after it is fully built, so the cache cannot notice a cycle. If
    // A includes B and B includes A, the stack holds A and B when A is asked for again, and the
    // inclusion is refused.
    if (std::find(loading_.begin(), loading_.end(), *resolved) != loading_.end()) {
        const std::string where = from ? from->file + ":" + std::to_string(from->line) : *resolved;
        engine_.reportFault("layout", std::string(name), *resolved,
                            where + ": the layout includes itself");
        return nullptr;
    }
    auto cached = templates_.find(*resolved);
    if (cached == templates_.end()) {
        std::unique_ptr<Template> parsed = parse(std::string(name), *resolved);
        if (!parsed) {
            return nullptr;
        }
        // Inserted with a fresh emplace, since parsing may have added nested templates to the map
        // meanwhile.
        cached = templates_.emplace(*resolved, std::move(parsed)).first;
    }
    // Points at the template itself, which its unique_ptr keeps in place however the map grows.
    byName_.emplace(std::string(name), cached->second.get());
    return cached->second.get();
}

// Reads and builds one file; a malformed one is reported with its line and gives nothing.
std::unique_ptr<Layouts::Template> Layouts::parse(const std::string& name,
                                                  const std::string& resolved) {
    const std::optional<std::string> text = readWholeFile(engine_.files().locate(resolved));
    layout::ParsedLayout parsed = text ? layout::parseLayout(*text) : layout::ParsedLayout();
    if (!text) {
        parsed.error = layout::ParseError{0, "cannot be read"};
    }
    if (parsed.error) {
        engine_.reportFault(
            "layout", name, resolved,
            resolved + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->message);
        return nullptr;
    }
    parsed.timeline.file = resolved;
    // Pushed only after the early return above, so each push meets its pop below and a failed
    // parse leaves the stack as it was.
    loading_.push_back(resolved);
    auto built = std::make_unique<Template>();
    // Must be set before the tree is built: nestedCopy checks this count against the limit and
    // raises it while buildTree runs.
    built->nodes = parsed.entries.size();
    auto nested = [this, &resolved, &built](const layout::Entry& entry) {
        return nestedCopy(resolved, entry, built->nodes);
    };
    built->prototype = layout::buildTree(engine_, resolved, parsed.entries, nested);
    built->nested = nestedEntries(parsed.entries);
    built->timeline = std::make_shared<const TimelineData>(std::move(parsed.timeline));
    loading_.pop_back();
    return built;
}

std::unique_ptr<Node> Layouts::nestedCopy(const std::string& includer, const layout::Entry& entry,
                                          std::size_t& nodes) {
    // The stack includes the file being built. If the limit were 3, A could include B and B
    // include C, but a layout entry inside C would become an empty node.
    if (loading_.size() >= kMostNestingLevels) {
        reportCut(includer, entry,
                  "layouts nest deeper than " + std::to_string(kMostNestingLevels) + " levels");
        return std::make_unique<Node>(engine_);
    }
    const IncludedFrom from{includer, entry.line};
    const Template* inner = load(*entry.attributes.file, &from);
    if (!inner) {
        return std::make_unique<Node>(engine_);
    }
    // The entry's own node, already counted, becomes the nested root.
    if (nodes - 1 + inner->nodes > kMostNodes) {
        reportCut(includer, entry,
                  "the layout would build more than " + std::to_string(kMostNodes) + " nodes");
        return std::make_unique<Node>(engine_);
    }
    // With 10 entries and a nested layout of 4 nodes, the total becomes 13; a second inclusion of
    // it makes 16. A cut entry leaves the count alone, as its empty node is already in it.
    nodes += inner->nodes - 1;
    // A clone, so that the attributes buildTree applies to it next do not reach the shared
    // prototype.
    return inner->prototype->clone();
}

void Layouts::reportCut(const std::string& includer, const layout::Entry& entry,
                        const std::string& why) {
    const std::string& file = *entry.attributes.file;
    engine_.reportFault("layout", file, includer,
                        includer + ":" + std::to_string(entry.line) + ": " + why + "; \"" + file +
                            "\" is cut there");
}

}  // namespace engine
