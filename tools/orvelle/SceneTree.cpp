#include "SceneTree.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

#include <fmt/format.h>

#include "Tokens.hpp"
#include "engine/app/View.hpp"
#include "engine/core/Engine.hpp"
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

const engine::Node* layerOf(const engine::Scene& scene) {
    return scene.children().empty() ? nullptr : scene.children().front().get();
}

engine::Size designSize(const engine::Engine& engine) {
    const engine::View* view = engine.view();
    return view ? view->designSize() : engine.frameSize();
}

// Why a touch could not land on the node, or "" when it could.
std::string whyUntouchable(const engine::Node& node) {
    if (!node.visible()) {
        return "hidden";
    }
    for (const engine::Node* above = node.parent(); above; above = above->parent()) {
        if (!above->visible()) {
            return "hidden with " +
                   (above->name().empty() ? std::string("its parent") : above->name());
        }
    }
    const engine::Rect box = worldBox(node);
    if (box.size.width <= 0 || box.size.height <= 0) {
        return "no size";
    }
    const engine::Size stage = designSize(node.engine());
    if (!box.intersects({{0, 0}, stage})) {
        return "off screen";
    }
    return {};
}

struct Row {
    std::string name;  // indented
    std::string rest;
};

Row rowFor(const engine::Node& node, int depth) {
    const engine::Rect box = worldBox(node);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    std::string why = whyUntouchable(node);
    std::string rest = fmt::format(
        "{:<8} at {:<14} {:<12} {:<7}  opacity {:<3}  touch {}", node.kind(),
        formatPoint(box.centre()),
        formatNumber(box.size.width) + "x" + formatNumber(box.size.height),
        node.visible() ? "visible" : "hidden", node.opacity(), why.empty() ? "yes" : "no: " + why);
    if (sprite && !sprite->picture().empty()) {
        rest += "  picture " + sprite->picture();
    }
    if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&node)) {
        rest += fmt::format("  emitting {}  alive {}  file {}", effect->emitting() ? "yes" : "no",
                            effect->alive(), effect->file());
    }
    const auto* scene = dynamic_cast<const engine::Scene*>(&node);
    std::string name = !node.name().empty() ? node.name()
                       : scene              ? scene->sceneClass()
                                            : "(unnamed)";
    return {std::string(static_cast<std::size_t>(depth) * 2, ' ') + name, std::move(rest)};
}

void collectRows(const engine::Node& node, int depth, std::vector<Row>& rows) {
    rows.push_back(rowFor(node, depth));
    for (const auto& child : node.children()) {
        collectRows(*child, depth + 1, rows);
    }
}

std::string lowered(std::string_view text) {
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

// Edits (insertions, deletions, substitutions) from one text to the other, ignoring case.
std::size_t distance(std::string_view from, std::string_view to) {
    const std::string a = lowered(from);
    const std::string b = lowered(to);
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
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

engine::Rect worldBox(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    return node.parent() ? node.parent()->toWorldTransform().applyToRect(box) : box;
}

bool shown(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->parent()) {
        if (!at->visible()) {
            return false;
        }
    }
    return true;
}

std::string pathOf(const engine::Node& node, const engine::Scene& scene) {
    std::vector<std::string_view> names;
    for (const engine::Node* at = &node; at && at != &scene && !at->name().empty();
         at = at->parent()) {
        names.push_back(at->name());
    }
    std::string path;
    for (const std::string_view name : names) {
        path = path.empty() ? std::string(name) : std::string(name) + "/" + path;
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
    for (const engine::Node* above = node.parent(); above && above != &scene;
         above = above->parent()) {
        if (std::string path = pathOf(*above, scene); !path.empty()) {
            return fmt::format("unnamed {} in {}", node.kind(), path);
        }
    }
    return fmt::format("unnamed {}", node.kind());
}

const engine::Node* nodeAt(const engine::Scene& scene, engine::Vec2 point) {
    const engine::Node* layer = layerOf(scene);
    const engine::Node* frontDrawn = nullptr;  // a sprite, a button: what the player sees
    const engine::Node* frontPlain = nullptr;  // a plain node, a touch zone or a group
    inDrawingOrder(
        scene, [](const engine::Node& node) { return node.visible(); },
        [&](const engine::Node& node) {
            if (&node == layer || isContainer(node) || !worldBox(node).contains(point)) {
                return;
            }
            (node.kind() == engine::Node::kKind ? frontPlain : frontDrawn) = &node;
        });
    return frontDrawn ? frontDrawn : frontPlain;
}

bool touchesOn(const engine::Engine& engine) {
    return engine.settings().getBool("touchState", true);
}

std::string treeText(const engine::Node& root, const engine::Scene& scene) {
    std::vector<Row> rows;
    collectRows(root, 0, rows);
    std::size_t width = 0;
    for (const Row& row : rows) {
        width = std::max(width, row.name.size());
    }
    std::string text = touchesOn(scene.engine())
                           ? "touches are on"
                           : "touches are off (touchState is false): every touch is refused";
    for (const Row& row : rows) {
        text += fmt::format("\n{:<{}}  {}", row.name, width, row.rest);
    }
    return text;
}

std::vector<std::string> nearestNames(const engine::Scene& scene, std::string_view wanted,
                                      std::size_t count) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    eachBelow(scene, [&](const engine::Node& node) {
        std::string path = pathOf(node, scene);
        if (!path.empty()) {
            std::size_t near =
                std::min(distance(wanted, path), distance(lastName(wanted), node.name()));
            ranked.emplace_back(near, std::move(path));
        }
    });
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ranked.size() && names.size() < count; ++i) {
        names.push_back(ranked[i].second);
    }
    return names;
}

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
