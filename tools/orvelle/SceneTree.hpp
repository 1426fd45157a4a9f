#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Geometry.hpp"

namespace engine {
class Engine;
class Node;
class Scene;
}  // namespace engine

// Reading the running scene's tree as a tester needs it: where each node stands on screen,
// what a touch at a point lands on, and the names to write in a scenario.
namespace orvelle {

// The node's box in world (design) space.
engine::Rect worldBox(const engine::Node& node);

// The shortest path a scenario can name the node by (PathStart::Anywhere from the scene),
// or "" when no such path reaches it (an unnamed node, or one whose name is taken).
std::string pathOf(const engine::Node& node, const engine::Scene& scene);

// How to speak of a node: its path, or "unnamed sprite in girl/faceBone" for one without.
std::string nameForPeople(const engine::Node& node, const engine::Scene& scene);

// The frontmost shown node whose box holds `point`, in drawing order: one that draws (a
// sprite, a button) before a plain node, which often only groups others. The scene's layer
// (its first child), the containers that span the screen (scenes, layers, menus) and
// particles do not count. nullptr when nothing else is there.
const engine::Node* nodeAt(const engine::Scene& scene, engine::Vec2 point);

// What keeps a touch at the node's centre from reaching it: hidden (itself, or with a node
// above it), of no size, off screen, or covered there by a node drawn in front of it.
struct Obstacle {
    enum class Kind { None, Hidden, HiddenAbove, NoSize, OffScreen, Covered };
    Kind kind = Kind::None;
    const engine::Node* by = nullptr;  // the hidden node above, or the one in front
};
Obstacle obstacleTo(const engine::Node& node, const engine::Scene& scene);

// "dressThumb3 is hidden (its parent itemsGrid is hidden)", "" when nothing is in the way.
std::string unreachable(const engine::Node& node, const engine::Scene& scene);

// Whether the game takes touches now: the scene-touch gate, the stored flag "touchState".
bool touchesOn(const engine::Engine& engine);

// The node tree from `root`, one node a line, children indented under their parent: name,
// kind, centre on screen, size, visible, opacity, picture, and whether a touch there would
// reach it and what answers it ("touch yes, button", "touch yes, own listener", "touch yes,
// target"; "touch no: decoration" where nothing does, "touch no: hidden, target" where it
// cannot land); for an emitter also whether it emits, how many particles are alive and its
// file.
std::string treeText(const engine::Node& root, const engine::Scene& scene);

// The same tree as a JSON document: "touchesOn", and under "nodes" one record a node in the
// same order: "depth", "name", "path" (the shortest a scenario names it by, "" for none),
// "kind", "x", "y", "width", "height", "visible", "opacity", "touch" (whether a touch there
// reaches it), "why" (why not), "takes" (what answers a touch on it: "button", "listener",
// "target" or ""), "decoration" (nothing does) and "picture" for a sprite.
nlohmann::json treeJson(const engine::Node& root, const engine::Scene& scene);

// The `count` names of the scene nearest to `wanted` (by edit distance, as paths), nearest
// first.
std::vector<std::string> nearestNames(const engine::Scene& scene, std::string_view wanted,
                                      std::size_t count = 3);

// The `count` of `names` nearest to `wanted` by edit distance (ignoring case), nearest first.
std::vector<std::string> nearestOf(std::string_view wanted, const std::vector<std::string>& names,
                                   std::size_t count = 3);

// "no node 'x' in Scene; nearest: a, b, c".
std::string noSuchNode(const engine::Scene* scene, std::string_view path);

}  // namespace orvelle
