/*
 * Finds the first step of a scenario that uses a scene class or node name missing from a given
 * list, and builds an error with the closest known names. Helpers pull the scene name or the node
 * paths out of a step's action; the two searches walk the steps in order and stop at the first
 * miss. Node paths are checked one name at a time against a flat list, so a path made of known
 * names in an impossible order still passes.
 */
#include "SceneNames.hpp"

#include <algorithm>
#include <type_traits>

#include <fmt/format.h>

#include "SceneTree.hpp"

namespace orvelle {

namespace {

// Points into the action, so the result is valid only while the action lives. Null means the step
// names no scene class.
const std::string* sceneNamed(const Action& action) {
    if (const auto* until = std::get_if<step::UntilScene>(&action)) {
        return &until->scene;
    }
    if (const auto* expect = std::get_if<step::ExpectScene>(&action)) {
        return &expect->scene;
    }
    return nullptr;
}

// A target given as a point adds nothing. An offset is cut off first: `menu/play@4,2` adds
// `menu/play`.
void addPath(const Target& target, std::vector<std::string>& paths) {
    if (const auto* path = std::get_if<std::string>(&target)) {
        paths.push_back(splitNodeTarget(*path).path);
    }
}

// The node paths the step names, as written ("." being the scene's layer).
std::vector<std::string> nodePaths(const Action& action) {
    std::vector<std::string> paths;
    std::visit(
        [&](const auto& step) {
            using S = std::decay_t<decltype(step)>;
            // Step types not listed in this chain add no paths, so a new step that names a node
            // needs a branch here or its names go unchecked.
            if constexpr (std::is_same_v<S, step::Tap> || std::is_same_v<S, step::Down> ||
                          std::is_same_v<S, step::Move>) {
                addPath(step.target, paths);
            } else if constexpr (std::is_same_v<S, step::Drag> || std::is_same_v<S, step::Rub>) {
                addPath(step.from, paths);
                addPath(step.to, paths);
            } else if constexpr (std::is_same_v<S, step::Nodes>) {
                if (step.path) {
                    paths.push_back(*step.path);
                }
            } else if constexpr (std::is_same_v<S, step::ExpectProperty>) {
                // "." stands for the layer and would not be found in a list of node names.
                if (step.path != ".") {
                    paths.push_back(step.path);
                }
            }
        },
        action);
    return paths;
}

// The first name of `path` that is not among `names` (sorted), or "".
std::string_view unknownIn(std::string_view path, const std::vector<std::string>& names) {
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        if (!std::binary_search(names.begin(), names.end(), name)) {
            return name;
        }
        // `menu/play` first looks up `menu` and drops five characters, the slash included. For the
        // last name there is no slash, so min() keeps the cut at 4 instead of 5, inside the text.
        path.remove_prefix(std::min(path.size(), name.size() + 1));
    }
    return {};
}

std::string unknownNodeMessage(std::string_view path, std::string_view name,
                               const std::vector<std::string>& names) {
    // The full path is added only when it says more than the name: `pley` in `menu/pley` gets "
    // (in menu/pley)", a lone `pley` gets nothing.
    const std::string where = path == name ? "" : fmt::format(" (in {})", path);
    return fmt::format("no node named '{}'{} in any scene or layout; nearest: {}", name, where,
                       fmt::join(nearestOf(name, names), ", "));
}

}  // namespace

// A scenario whose only path is the "." of an `expect` gives false, as nodePaths leaves that out.
bool namesNodes(const Scenario& scenario) {
    return std::any_of(scenario.steps.begin(), scenario.steps.end(),
                       [](const Step& step) { return !nodePaths(step.action).empty(); });
}

std::optional<ParseError> unknownNodeName(const Scenario& scenario,
                                          const std::vector<std::string>& names) {
    // unknownIn uses a binary search, so it needs sorted names; the caller's list may come in any
    // order.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    for (const Step& step : scenario.steps) {
        for (const std::string& path : nodePaths(step.action)) {
            if (const std::string_view name = unknownIn(path, sorted); !name.empty()) {
                return ParseError{scenario.file, step.line, unknownNodeMessage(path, name, sorted)};
            }
        }
    }
    return std::nullopt;
}

std::optional<ParseError> unknownSceneClass(const Scenario& scenario,
                                            const std::vector<std::string>& classes) {
    for (const Step& step : scenario.steps) {
        const std::string* scene = sceneNamed(step.action);
        // A plain search, so `classes` need not be sorted; equally near suggestions keep the order
        // of that list.
        if (scene && std::find(classes.begin(), classes.end(), *scene) == classes.end()) {
            return ParseError{scenario.file, step.line,
                              fmt::format("no scene class '{}'; nearest: {}", *scene,
                                          fmt::join(nearestOf(*scene, classes), ", "))};
        }
    }
    return std::nullopt;
}

}  // namespace orvelle
