/*
 * Describes a scene's node tree for people and for programs: listings as text or JSON, node paths,
 * the node at a point, the reason a touch cannot reach a node, and near matches for a wrong path.
 * Positions are compared as boxes in world coordinates, and questions of what lies in front are
 * answered by walking the visible nodes in drawing order. Both listings use the same obstacle
 * check as the longer explanation, so they agree on what is reachable. The tree is only read, and
 * the answers hold for the moment of the call.
 */
#include "SceneTree.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Tokens.hpp"
#include "engine/app/View.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"

namespace orvelle {

namespace {

// Visits `node` and its subtree in drawing order (children below zero, the node, the rest);
// `enter` decides whether a node's subtree is visited at all.
void inDrawingOrder(const engine::Node& node, const std::function<bool(const engine::Node&)>& enter,
                    const std::function<void(const engine::Node&)>& visit) {
    if (!enter(node)) {
        return;
    }
    // The two loops rely on the children being ordered by localZ. With children at -2, -1, 0 and
    // 3, the first loop visits -2 and -1, then comes the node itself, then 0 and 3.
    const auto& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->localZ() < 0; ++child) {
        inDrawingOrder(**child, enter, visit);
    }
    visit(node);
    for (; child != children.end(); ++child) {
        inDrawingOrder(**child, enter, visit);
    }
}

// Every node below `root`, parents before children.
void eachBelow(const engine::Node& root, const std::function<void(const engine::Node&)>& visit) {
    for (const auto& child : root.children()) {
        visit(*child);
        eachBelow(*child, visit);
    }
}

// Scenes, layers and menus span the screen to hold others, and particles follow the finger:
// a touch "hits" what they hold or pass over.
bool isContainer(const engine::Node& node) {
    const std::string_view kind = node.kind();
    return kind == engine::Scene::kKind || kind == engine::Layer::kKind ||
           kind == engine::Menu::kKind || kind == engine::ParticleEffect::kKind;
}

// Takes the scene's first child as its layer; null when the scene has no children.
const engine::Node* layerOf(const engine::Scene& scene) {
    return scene.children().empty() ? nullptr : scene.children().front().get();
}

// Falls back to the frame size while the engine has no view.
engine::Size designSize(const engine::Engine& engine) {
    const engine::View* view = engine.view();
    return view ? view->designSize() : engine.frameSize();
}

// Why a touch could not land on the node, or "" when it could; short, for the tree.
std::string whyUntouchable(const engine::Node& node, const engine::Scene& scene) {
    // An empty result also serves as the "can be touched" flag in both listings, so a covered node
    // still counts as touchable there; unreachable() is the one that reports the cover.
    const Obstacle obstacle = obstacleTo(node, scene);
    switch (obstacle.kind) {
        case Obstacle::Kind::None:
        case Obstacle::Kind::Covered:  // the tree shows what stands in front
            return {};
        case Obstacle::Kind::Hidden:
            return "hidden";
        case Obstacle::Kind::HiddenAbove:
            return "hidden with " +
                   (obstacle.by->name().empty() ? std::string("its parent") : obstacle.by->name());
        case Obstacle::Kind::NoSize:
            return "no size";
        case Obstacle::Kind::OffScreen:
            return "off screen";
    }
    return {};
}

// What answers touches on the node itself: "button", "listener" (one of its own), "target"
// (its scene tests touches against it in its own handler) or "" (a decoration).
std::string_view takerKind(const engine::Node& node) {
    // The order decides when several apply: a button with a listener of its own is still "button",
    // and a touch target with a listener is "listener".
    if (node.kind() == engine::MenuItem::kKind) {
        return "button";
    }
    if (node.engine().input().hasTouchListener(node)) {
        return "listener";
    }
    return node.touchTarget() ? "target" : "";
}

// The tree's word for it: "button", "own listener", "target" or "".
std::string_view takerWord(std::string_view taker) {
    // Only the text tree uses this wording; the JSON records keep the plain "listener".
    return taker == "listener" ? "own listener" : taker;
}

// The tree's touch column: "yes, target", "no: decoration" (a touch lands, nothing answers),
// "no: hidden, button".
std::string touchNote(const engine::Node& node, const std::string& why) {
    const std::string_view taker = takerWord(takerKind(node));
    if (why.empty()) {
        return taker.empty() ? "no: decoration" : fmt::format("yes, {}", taker);
    }
    return taker.empty() ? "no: " + why : fmt::format("no: {}, {}", why, taker);
}

// Strict: a node is not below itself.
bool isBelow(const engine::Node& node, const engine::Node& above) {
    for (const engine::Node* at = node.parent(); at; at = at->parent()) {
        if (at == &above) {
            return true;
        }
    }
    return false;
}

// The first button drawn after `node` whose box holds `point`, its own subtree and the nodes
// above it aside: a menu takes a touch on its button first. Pictures drawn in front do not
// count (touches go to listeners, not pictures), nor a node's own listener, which may let a
// touch pass wherever it lands, nor a scene's touch target: its handler tests its targets in
// an order of its own, not by what is drawn in front, and may answer on both.
const engine::Node* takerInFront(const engine::Scene& scene, const engine::Node& node,
                                 engine::Vec2 point) {
    // Visits before `node` are drawn behind it, so candidates count only once it has been passed.
    // The walk cannot be stopped early, hence the `!front` test that keeps the first match. Were
    // `node` hidden, it would not be visited and the result would be null, which is why obstacleTo
    // rules that out first.
    bool after = false;
    const engine::Node* front = nullptr;
    inDrawingOrder(
        scene, [](const engine::Node& at) { return at.visible(); },
        [&](const engine::Node& at) {
            if (&at == &node) {
                after = true;
                return;
            }
            if (after && !front && at.kind() == engine::MenuItem::kKind && !isBelow(at, node) &&
                !isBelow(node, at) && worldBox(at).contains(point)) {
                front = &at;
            }
        });
    return front;
}

// The name is kept apart from the rest because its column width is known only after all the rows
// have been collected.
struct Row {
    std::string name;  // indented
    std::string rest;
};

Row rowFor(const engine::Node& node, const engine::Scene& scene, int depth) {
    const engine::Rect box = worldBox(node);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    std::string why = whyUntouchable(node, scene);
    // The position shown is the centre of the world box, not a corner. The widths are minimums, so
    // a longer value shifts the columns after it instead of being cut.
    std::string rest =
        fmt::format("{:<8} at {:<14} {:<12} {:<7}  opacity {:<3}  touch {}", node.kind(),
                    formatPoint(box.centre()),
                    formatNumber(box.size.width) + "x" + formatNumber(box.size.height),
                    node.visible() ? "visible" : "hidden", node.opacity(), touchNote(node, why));
    if (sprite && !sprite->picture().empty()) {
        rest += "  picture " + sprite->picture();
    }
    if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&node)) {
        rest += fmt::format("  emitting {}  alive {}  file {}", effect->emitting() ? "yes" : "no",
                            effect->alive(), effect->file());
    }
    const auto* asScene = dynamic_cast<const engine::Scene*>(&node);
    // A scene without a name shows its class; other nodes without one show "(unnamed)".
    std::string name = !node.name().empty() ? node.name()
                       : asScene            ? asScene->sceneClass()
                                            : "(unnamed)";
    // Two spaces a level, so a node at depth 3 is indented by six.
    return {std::string(static_cast<std::size_t>(depth) * 2, ' ') + name, std::move(rest)};
}

// Lists parents before their children, in child order, and goes into hidden nodes too, unlike the
// walks that look for what is in front.
void collectRows(const engine::Node& node, const engine::Scene& scene, int depth,
                 std::vector<Row>& rows) {
    rows.push_back(rowFor(node, scene, depth));
    for (const auto& child : node.children()) {
        collectRows(*child, scene, depth + 1, rows);
    }
}

std::string lowered(std::string_view text) {
    std::string low(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes beyond ASCII.
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

// Edits (insertions, deletions, substitutions) from one text to the other, ignoring case.
std::size_t distance(std::string_view from, std::string_view to) {
    const std::string a = lowered(from);
    const std::string b = lowered(to);
    // One row of the edit-distance table is enough. Entry j starts as the cost of building the
    // first j characters of `b` from nothing, which is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's entry for j - 1, which the loop has overwritten by the time it
        // is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The cheapest of deleting from `a`, inserting from `b`, or pairing the two
            // characters, which is free when they match. From "ab" to "b" the last entry is 1
            // after the first row and stays 1 after the second, where the two b's pair up for
            // nothing.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string_view lastName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The node's own box is in its parent's coordinates, so it is the parent's transform that takes it
// to the world, not the node's. A node without a parent is already there.
engine::Rect worldBox(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    return node.parent() ? node.parent()->toWorldTransform().applyToRect(box) : box;
}

std::string pathOf(const engine::Node& node, const engine::Scene& scene) {
    std::vector<std::string_view> names;
    // Climbs until the scene, the top of the tree or an unnamed node, which a path could not
    // mention. An unnamed node, or the scene itself, collects nothing and gives "".
    for (const engine::Node* at = &node; at && at != &scene && !at->name().empty();
         at = at->parent()) {
        names.push_back(at->name());
    }
    std::string path;
    for (const std::string_view name : names) {
        path = path.empty() ? std::string(name) : std::string(name) + "/" + path;
        // Grows the path upwards until looking it up leads back to this very node, which gives the
        // shortest one that works. With a `play` under both `menu` and `pause`, if `play` finds
        // the one in `menu`, the other becomes `pause/play`.
        if (scene.findPath(path, engine::PathStart::Anywhere) == &node) {
            return path;
        }
    }
    return {};
}

std::string nameForPeople(const engine::Node& node, const engine::Scene& scene) {
    if (std::string path = pathOf(node, scene); !path.empty()) {
        return path;
    }
    // Uses the nearest node above that has a path: an unnamed node inside another unnamed one
    // below `menu` is described as being in `menu`.
    for (const engine::Node* above = node.parent(); above && above != &scene;
         above = above->parent()) {
        if (std::string path = pathOf(*above, scene); !path.empty()) {
            return fmt::format("unnamed {} in {}", node.kind(), path);
        }
    }
    return fmt::format("unnamed {}", node.kind());
}

// Returns null when nothing visible holds the point; the layer and containers are passed over, but
// what they hold is considered.
const engine::Node* nodeAt(const engine::Scene& scene, engine::Vec2 point) {
    const engine::Node* layer = layerOf(scene);
    const engine::Node* frontDrawn = nullptr;  // a sprite, a button: what the player sees
    const engine::Node* frontPlain = nullptr;  // a plain node, a touch zone or a group
    inDrawingOrder(
        scene, [](const engine::Node& node) { return node.visible(); },
        [&](const engine::Node& node) {
            // A scene without children has a null layer, which equals no node's address, so the
            // comparison needs no guard.
            if (&node == layer || isContainer(node) || !worldBox(node).contains(point)) {
                return;
            }
            (node.kind() == engine::Node::kKind ? frontPlain : frontDrawn) = &node;
        });
    // Later visits overwrite earlier ones, so both pointers end at the front-most node of their
    // sort. Something drawn wins even when a plain node lies in front of it.
    return frontDrawn ? frontDrawn : frontPlain;
}

// Gives the first obstacle in a fixed order: hidden, hidden by a node above, no size, off screen,
// covered. The cover test needs the node to be visited by a walk over visible nodes, so the
// visibility tests must come before it.
Obstacle obstacleTo(const engine::Node& node, const engine::Scene& scene) {
    if (!node.visible()) {
        return {Obstacle::Kind::Hidden};
    }
    // Climbs from the parent, so the node reported is the nearest hidden one above.
    for (const engine::Node* above = node.parent(); above; above = above->parent()) {
        if (!above->visible()) {
            return {Obstacle::Kind::HiddenAbove, above};
        }
    }
    const engine::Rect box = worldBox(node);
    if (box.size.width <= 0 || box.size.height <= 0) {
        return {Obstacle::Kind::NoSize};
    }
    // Any overlap with the screen is enough, so a node half outside still counts as on screen. The
    // cover test below looks at one point only, the centre of the box.
    if (!box.intersects({{0, 0}, designSize(node.engine())})) {
        return {Obstacle::Kind::OffScreen};
    }
    if (const engine::Node* front = takerInFront(scene, node, box.centre())) {
        return {Obstacle::Kind::Covered, front};
    }
    return {};
}

// The full sentence for a message, or "" when a touch could land.
std::string unreachable(const engine::Node& node, const engine::Scene& scene) {
    const Obstacle obstacle = obstacleTo(node, scene);
    const std::string name = nameForPeople(node, scene);
    // Only the hidden-above and covered cases carry a second node; for the others this stays empty
    // and unused.
    const std::string by = obstacle.by ? nameForPeople(*obstacle.by, scene) : std::string();
    switch (obstacle.kind) {
        case Obstacle::Kind::None:
            return {};
        case Obstacle::Kind::Hidden:
            return name + " is hidden";
        case Obstacle::Kind::HiddenAbove:
            return fmt::format("{} is hidden (its {} {} is hidden)", name,
                               obstacle.by == node.parent() ? "parent" : "ancestor", by);
        case Obstacle::Kind::NoSize:
            return name + " has no size";
        case Obstacle::Kind::OffScreen:
            return fmt::format("{} is off screen (at {})", name,
                               formatPoint(worldBox(node).centre()));
        case Obstacle::Kind::Covered:
            return fmt::format("{} is covered at {} by {}", name,
                               formatPoint(worldBox(node).centre()), by);
    }
    return {};
}

bool touchesOn(const engine::Engine& engine) {
    // Touches count as on when the setting has not been stored.
    return engine.settings().getBool("touchState", true);
}

std::string treeText(const engine::Node& root, const engine::Scene& scene) {
    std::vector<Row> rows;
    // The rows are gathered first because the name column has to fit the longest indented name.
    collectRows(root, scene, 0, rows);
    std::size_t width = 0;
    for (const Row& row : rows) {
        width = std::max(width, row.name.size());
    }
    std::string text = touchesOn(scene.engine())
                           ? "touches are on"
                           : "touches are off (touchState is false): every touch is refused";
    for (const Row& row : rows) {
        // The inner braces take `width` as the column width. The newline comes before the row, so
        // the text does not end in one.
        text += fmt::format("\n{:<{}}  {}", row.name, width, row.rest);
    }
    return text;
}

namespace {

// Builds a flat list in which a node's children follow it with a depth one higher, so a reader can
// rebuild the nesting from order and depth.
void collectRecords(const engine::Node& node, const engine::Scene& scene, int depth,
                    nlohmann::json& records) {
    const engine::Rect box = worldBox(node);
    const std::string why = whyUntouchable(node, scene);
    // "touch" says only that a touch can land: a visible decoration has "touch" true and
    // "decoration" true, so both are needed to know whether anything answers. "path" is empty when
    // no path leads back to the node.
    nlohmann::json record = {{"depth", depth},
                             {"name", node.name()},
                             {"path", pathOf(node, scene)},
                             {"kind", node.kind()},
                             {"x", box.centre().x},
                             {"y", box.centre().y},
                             {"width", box.size.width},
                             {"height", box.size.height},
                             {"visible", node.visible()},
                             {"opacity", node.opacity()},
                             {"touch", why.empty()},
                             {"why", why},
                             {"takes", takerKind(node)},
                             {"decoration", takerKind(node).empty()}};
    // The key is there only for sprites, and its value is empty for a sprite without a picture
    // name; the text tree leaves that case out.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        record["picture"] = sprite->picture();
    }
    records.push_back(std::move(record));
    for (const auto& child : node.children()) {
        collectRecords(*child, scene, depth + 1, records);
    }
}

}  // namespace

nlohmann::json treeJson(const engine::Node& root, const engine::Scene& scene) {
    nlohmann::json records = nlohmann::json::array();
    collectRecords(root, scene, 0, records);
    return nlohmann::json{{"touchesOn", touchesOn(scene.engine())}, {"nodes", records}};
}

std::vector<std::string> nearestNames(const engine::Scene& scene, std::string_view wanted,
                                      std::size_t count) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    eachBelow(scene, [&](const engine::Node& node) {
        std::string path = pathOf(node, scene);
        if (!path.empty()) {
            // Compares the whole paths and also just the last names, and keeps the better score.
            // For `menu/pley` against a node with the path `play`, the paths are 6 edits apart but
            // the last names only 1, so it ranks at 1.
            std::size_t near =
                std::min(distance(wanted, path), distance(lastName(wanted), node.name()));
            ranked.emplace_back(near, std::move(path));
        }
    });
    // Pairs sort by distance and then by path, so the order is the same from run to run and equal
    // pairs end up side by side, as unique() needs.
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ranked.size() && names.size() < count; ++i) {
        names.push_back(ranked[i].second);
    }
    return names;
}

std::vector<std::string> nearestOf(std::string_view wanted, const std::vector<std::string>& names,
                                   std::size_t count) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& name : names) {
        ranked.emplace_back(distance(wanted, name), name);
    }
    // Compares distances alone and is stable, so equally near names keep the order of `names`.
    // Fewer than `count` come back when the list is shorter.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < ranked.size() && nearest.size() < count; ++i) {
        nearest.push_back(ranked[i].second);
    }
    return nearest;
}

// Accepts a null scene, which gets a message of its own. The list of nearest names is left out
// when no node in the scene has a path.
std::string noSuchNode(const engine::Scene* scene, std::string_view path) {
    if (!scene) {
        return fmt::format("no node '{}': no scene is running", path);
    }
    std::string text = fmt::format("no node '{}' in {}", path, scene->sceneClass());
    std::vector<std::string> near = nearestNames(*scene, path);
    if (!near.empty()) {
        text += "; nearest: " + fmt::format("{}", fmt::join(near, ", "));
    }
    return text;
}

}  // namespace orvelle
