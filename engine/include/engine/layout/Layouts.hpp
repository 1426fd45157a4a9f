#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/Timeline.hpp"

namespace engine {

class Engine;
class Node;
namespace layout {
struct Entry;
}

// Layout files of the package: node trees in the package's text format, each with its
// timeline. Parsed files are cached as templates and instanced by copying.
class Layouts {
  public:
    // Bounds on what nested layouts may expand to, far above any real art: a layout nested
    // below this many others, or one that would take its includer past this many nodes, is
    // cut there (an empty node, reported as a packaging fault).
    static constexpr std::size_t kMostNestingLevels = 16;
    static constexpr std::size_t kMostNodes = 10000;

    explicit Layouts(Engine& engine);
    ~Layouts();

    // A new instance of the layout's node tree (its root named after the file's root entry).
    // A missing or malformed layout is a packaging fault; an empty stand-in node comes back.
    std::unique_ptr<Node> instance(std::string_view name);
    // A new timeline of the layout, to be run on a node with Node::runTimeline.
    std::unique_ptr<Timeline> timeline(std::string_view name);

    // A layout instance inside another layout: the path of names to it below the outer root
    // ("a/b"), and the layout file it was named by.
    struct Nested {
        std::string path;
        std::string file;
    };
    // The layout instances the layout's own file names, in file order (not those inside them).
    // Empty for a missing or malformed layout (reported as for instance()).
    std::vector<Nested> nestedIn(std::string_view name);

    // Drops the cached templates (instances already made are not affected).
    void clear();
    std::size_t cached() const { return templates_.size(); }

  private:
    struct Template;
    // Where a nested layout was named, for reports of a layout that includes itself.
    struct IncludedFrom {
        std::string file;
        int line = 0;
    };
    const Template* load(std::string_view name, const IncludedFrom* from = nullptr);
    std::unique_ptr<Template> parse(const std::string& name, const std::string& resolved);
    // The copy of a nested layout's tree for an entry of `includer` (an empty node when it is
    // missing or cut); `nodes` counts the includer's nodes so far.
    std::unique_ptr<Node> nestedCopy(const std::string& includer, const layout::Entry& entry,
                                     std::size_t& nodes);
    void reportCut(const std::string& includer, const layout::Entry& entry, const std::string& why);

    Engine& engine_;
    // By resolved file; the names the game gave lead to their template without a lookup.
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, const Template*, std::less<>> byName_;
    // The files being built right now, innermost last.
    std::vector<std::string> loading_;
};

}  // namespace engine
