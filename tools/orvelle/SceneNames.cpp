#include "SceneNames.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "SceneTree.hpp"

namespace orvelle {

namespace {

const std::string* sceneNamed(const Action& action) {
    if (const auto* until = std::get_if<step::UntilScene>(&action)) {
        return &until->scene;
    }
    if (const auto* expect = std::get_if<step::ExpectScene>(&action)) {
        return &expect->scene;
    }
    return nullptr;
}

}  // namespace

std::optional<ParseError> unknownSceneClass(const Scenario& scenario,
                                            const std::vector<std::string>& classes) {
    for (const Step& step : scenario.steps) {
        const std::string* scene = sceneNamed(step.action);
        if (scene && std::find(classes.begin(), classes.end(), *scene) == classes.end()) {
            return ParseError{scenario.file, step.line,
                              fmt::format("no scene class '{}'; nearest: {}", *scene,
                                          fmt::join(nearestOf(*scene, classes), ", "))};
        }
    }
    return std::nullopt;
}

}  // namespace orvelle
