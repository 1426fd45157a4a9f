#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"

namespace engine {
class Layouts;
class Node;
}  // namespace engine

// Layout nodes that each run a timeline of their own from the entry on: loaded together at
// the build, started together at the entry.

// A node below the layout root ("" the root itself, '/' between names) and its timeline file.
struct AnimatedPart {
    std::string_view node = {};
    std::string_view timeline = {};
};

class AnimatedNodes {
  public:
    // At the build: finds each part's node below `root` and loads its timeline, in order.
    void load(engine::Layouts& layouts, engine::Node& root, std::span<const AnimatedPart> parts);
    // At the entry: each node runs its timeline, in the parts' order.
    void start();

    // Part i's node and timeline (loaded, then run by the node), for as long as the layout
    // lives.
    engine::Node& node(std::size_t part) const { return *pairs_.at(part).node; }
    engine::Timeline& timeline(std::size_t part) const { return *pairs_.at(part).timeline; }

  private:
    struct Pair {
        engine::Node* node = nullptr;
        engine::Held<engine::Timeline> timeline;
    };
    std::vector<Pair> pairs_;
};
