#include "Nodes.hpp"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

#include "Play.hpp"
#include "SceneTree.hpp"
#include "Tokens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

// Time for the game's own start-up and the scene's fade to end.
constexpr double kArrivalSeconds = 5;

std::string classNames(const std::vector<SceneToBuild>& scenes) {
    std::string names;
    for (const SceneToBuild& scene : scenes) {
        appendItem(names, ", ", scene.sceneClass);
    }
    return names;
}

}  // namespace

int nodes(const NodesOptions& options, const std::vector<SceneToBuild>& scenes,
          engine::StartHook startHook, std::ostream& out, std::ostream& err) {
    auto wanted = std::find_if(scenes.begin(), scenes.end(), [&](const SceneToBuild& scene) {
        return scene.sceneClass == options.sceneClass;
    });
    if (wanted == scenes.end()) {
        err << fmt::format("orvelle: no scene class '{}' (one of {})\n", options.sceneClass,
                           classNames(scenes));
        return kExitUnreadable;
    }
    if (!std::filesystem::is_directory(options.package)) {
        err << "orvelle: no package at " << options.package.string() << '\n';
        return kExitUnreadable;
    }
    host::DeviceDesc desc{.startHook = startHook, .package = options.package, .writableFolder = {}};
    desc.screen = options.screen.value_or(desc.screen);
    desc.strict = false;  // a fault is printed, and the tree still shown
    host::Device device(desc);
    device.host().setQuiet(true);
    device.launch();
    engine::Engine& engine = device.engine();
    engine.director().replaceWithFade(wanted->make(engine));
    const bool arrived = device.advanceUntil(
        [&] {
            return device.sceneClass() == options.sceneClass &&
                   engine.director().outgoingScene() == nullptr;
        },
        kArrivalSeconds);
    device.advance(options.after);
    const engine::Scene* scene = device.scene();
    if (!arrived || !scene || scene->sceneClass() != options.sceneClass) {
        err << fmt::format("orvelle: {} did not stay on stage (the running scene is {})\n",
                           options.sceneClass, device.sceneClass());
        return kExitFailed;
    }
    out << fmt::format("{} at {} s\n{}\n", scene->sceneClass(), formatNumber(engine.time()),
                       treeText(*scene, *scene));
    return kExitPassed;
}

void listScenes(const std::vector<SceneToBuild>& scenes, std::ostream& out) {
    for (const SceneToBuild& scene : scenes) {
        out << scene.sceneClass << '\n';
    }
}

}  // namespace orvelle
