#pragma once

#include <string_view>

namespace engine {

// A node path names a node below another: child names joined by '/' ("girl/faceBone/crown").
// One rule for every walker (the game's lookups, timelines, the device harness, the scenario
// runner): each name is non-empty, so a path has no leading, trailing or doubled '/'.
bool isNodePath(std::string_view path);

// Where a walk looks for a path's first name; the names after it are always direct children.
enum class PathStart {
    Child,     // a direct child of the starting node; the empty path names that node itself
    Anywhere,  // anywhere below the starting node, depth first; the empty path names nothing
};

}  // namespace engine
