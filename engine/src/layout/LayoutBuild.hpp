#pragma once

// Turns a parsed layout into a prototype node tree.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "layout/LayoutText.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::layout {

// Gives the root of a copy of the layout a `layout` entry names (an empty node when that
// layout cannot be had; the lookup reports why).
using NestedLayout = std::function<std::unique_ptr<Node>(const Entry& entry)>;

// Builds the node tree of `entries` (the first is the root), read from the layout `file`.
// Pictures and particle files are looked up now, so missing ones are reported when the layout
// is loaded (a particle file with the line that names it).
std::unique_ptr<Node> buildTree(Engine& engine, std::string_view file,
                                const std::vector<Entry>& entries, const NestedLayout& nested);

}  // namespace engine::layout
