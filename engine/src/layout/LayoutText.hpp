#pragma once

// The package's layout text format, parsed but not yet built into nodes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine::layout {

enum class EntryType { Node, Sprite, Particle, Bar, Layout };

// What one entry line sets; everything left unset keeps the node class's default.
struct NodeAttributes {
    std::optional<Vec2> position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<double> rotation;
    std::optional<int> z;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<Color3> color;
    std::optional<std::string> picture;
    std::optional<double> percent;
    std::optional<std::string> file;
    std::optional<bool> active;
};

struct Entry {
    int line = 0;
    int depth = 0;  // 0 for the root
    EntryType type = EntryType::Node;
    std::string name;
    NodeAttributes attributes;
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct ParsedLayout {
    std::vector<Entry> entries;  // in file order; the first is the root
    TimelineData timeline;
    std::optional<ParseError> error;
};

// Parses a whole layout file. On a malformed line `error` says where and why.
ParsedLayout parseLayout(std::string_view text);

// The rest of an entry line after its type and name ("pos=1,2 z=3"); a message on failure.
std::optional<std::string> parseAttributes(EntryType type,
                                           const std::vector<std::string_view>& words,
                                           NodeAttributes& into);

// Collects the timeline part of a layout, line by line.
class TimelineReader {
  public:
    // `words` is a line starting with "timeline", "animation" or "key"; a message on failure.
    std::optional<std::string> read(const std::vector<std::string_view>& words);
    // The timeline with its tracks in the order their paths first appeared.
    TimelineData finish() &&;

  private:
    std::optional<std::string> readHeader(const std::vector<std::string_view>& words);
    std::optional<std::string> readAnimation(const std::vector<std::string_view>& words);
    std::optional<std::string> readKey(const std::vector<std::string_view>& words);
    std::optional<std::string> checkFrame(int frame) const;

    TimelineData data_;
    bool started_ = false;
};

}  // namespace engine::layout
